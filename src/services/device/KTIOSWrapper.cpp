/*
 * Passes storage calls to the MyPlugin native plugin and reports those that fail. An operation
 * usually announces itself with a diagnostics event, then runs through Make, which goes to
 * KTNativeBridge::CallNative; an empty answer means the plugin took the call, a filled one goes to
 * Crash. Nothing is returned to the caller, so a failure shows in the log and the events. No state
 * is kept here.
 */
#include "services/device/KTIOSWrapper.h"

#include <fmt/format.h>

#include "core/Debug.h"
#include "platform/Log.h"
#include "services/device/AmplitudeNS.h"
#include "services/device/KTNativeBridge.h"

using platform::desktop::MyPlugin;
using platform::desktop::NativePlugins;

namespace {

using Diagnostics = AmplitudeNS::KTAmplitude;

// The event every storage call sends before it is made.
void Announce(engine::World& world, std::string_view call, std::string_view source = {},
              std::string_view destination = {}) {
    Diagnostics::KTIOSWrapperTestEvent(world, call, source, destination, KTIOSWrapper::deviceType, {});
}

// A call that could not be made: logged and sent; the caller hears nothing.
void Crash(engine::World& world, std::string_view call, const KTNativeFailure& failure,
           std::string_view destination) {
    // The event reuses its fields: the reason travels as the source and the stack text as the
    // additional information. When the plugin is missing, for instance, that text ends in
    // "DownloadImage (missing)".
    spdlog::error("{} Crash {}", call, failure.message);
    Diagnostics::KTIOSWrapperTestEvent(world, call, failure.message, destination, KTIOSWrapper::deviceType,
                                       failure.stackTrace);
}

// The callable runs before this returns, so the lambdas below can capture their string views by
// reference.
template <class Call>
std::optional<KTNativeFailure> Make(engine::World& world, std::string_view method, Call&& call) {
    return KTNativeBridge::CallNative(world, &NativePlugins::myPlugin, method, std::forward<Call>(call));
}

}  // namespace

void KTIOSWrapper::InitAmazonSDK(engine::World& world, std::string_view secretAccessKey,
                                 std::string_view accessKeyId, std::string_view bucket) {
    Announce(world, "InitAmazonSDK");
    // The failure's stack text names the plugin's own method, initializeAmazonSDK, while the log
    // line and the events use InitAmazonSDK.
    if (auto failed = Make(world, "initializeAmazonSDK", [&](MyPlugin& plugin) {
            return plugin.initializeAmazonSDK(secretAccessKey, accessKeyId, bucket);
        })) {
        Crash(world, "InitAmazonSDK", *failed, Diagnostics::GetFreeSpaceAndroid(world));
    }
}

void KTIOSWrapper::DownloadImage(engine::World& world, std::string_view key, std::string_view destination) {
    // Both readings are taken before the call, so a failure is reported with the storage state the
    // download started from. In the announcement the free space fills the source and the state the
    // destination.
    const std::string free = Diagnostics::GetFreeSpaceAndroid(world);
    const std::string state = Diagnostics::GetExternalStorageState(world);
    Debug::Log(fmt::format("~~~  DownloadImage {} {} {}", free, state, deviceType));
    Announce(world, "DownloadImage", free, state);
    if (auto failed = Make(world, "DownloadImage",
                           [&](MyPlugin& plugin) { return plugin.DownloadImage(key, destination); })) {
        Crash(world, "DownloadImage", *failed, state);
    }
}

void KTIOSWrapper::DownloadThumbnails(engine::World& world, std::string_view key,
                                      std::string_view destination) {
    const std::string free = Diagnostics::GetFreeSpaceAndroid(world);
    const std::string state = Diagnostics::GetExternalStorageState(world);
    Debug::Log(fmt::format("~~~  DownloadThumbnails {} {} {}", free, state, deviceType));
    if (auto failed = Make(world, "DownloadThumbnails",
                           [&](MyPlugin& plugin) { return plugin.DownloadThumbnails(key, destination); })) {
        Crash(world, "DownloadThumbnails", *failed, state);
    }
}

void KTIOSWrapper::CancelDownloading(engine::World& world) {
    Announce(world, "CancelDownloading");
    if (auto failed =
            Make(world, "CancelDownloading", [](MyPlugin& plugin) { return plugin.CancelDownloading(); })) {
        Crash(world, "CancelDownloading", *failed, Diagnostics::GetExternalStorageState(world));
    }
}

void KTIOSWrapper::OnPauseGame(engine::World& world) {
    Announce(world, "OnPauseGame");
    if (auto failed = Make(world, "OnPauseGame", [](MyPlugin& plugin) { return plugin.OnPauseGame(); })) {
        // No storage reading goes with this one; the destination field carries the native class
        // name from the failure.
        Crash(world, "OnPauseGame", *failed, failed->source);
    }
}

void KTIOSWrapper::OnResumeGame(engine::World& world) {
    Announce(world, "OnResumeGame");
    if (auto failed = Make(world, "OnResumeGame", [](MyPlugin& plugin) { return plugin.OnResumeGame(); })) {
        Crash(world, "OnResumeGame", *failed, failed->source);
    }
}
