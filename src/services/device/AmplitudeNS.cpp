/*
 * Answers two questions about the device and forwards the download diagnostics event. Both readers
 * ask the bridge for the system on each call and turn a missing bridge, a missing system or a
 * failed read into a fixed text, so callers can put the answer straight into an event.
 */
#include "services/device/AmplitudeNS.h"

#include "platform/Log.h"
#include "services/KTAmplitude.h"
#include "services/device/KTNativeBridge.h"

namespace AmplitudeNS {

namespace {

platform::desktop::NativeSystem* System(engine::World& world) {
    KTNativeBridge* bridge = KTNativeBridge::Instance(world);
    return bridge ? bridge->Plugins().system : nullptr;
}

}  // namespace

std::string KTAmplitude::GetFreeSpaceAndroid(engine::World& world) {
    platform::desktop::NativeSystem* system = System(world);
    // A missing system becomes an error result here, so that it and a failed read leave through
    // the one check below.
    auto free = system ? system->FreeSpace()
                       : platform::Result<std::uint64_t>(
                             platform::MakeError(platform::ErrorKind::NotFound, "no system to ask"));
    if (!free) {
        spdlog::warn("GetFreeSpaceAndroid error");
        return std::string(kFreeSpaceError);
    }
    return std::to_string(*free);
}

std::string KTAmplitude::GetExternalStorageState(engine::World& world) {
    platform::desktop::NativeSystem* system = System(world);
    if (!system) {
        spdlog::warn("the external storage's state: no system to ask in this run");
        return std::string(kStorageStateError);
    }
    auto state = system->ExternalStorageState();
    if (!state) {
        spdlog::warn("{}", state.message());
        return std::string(kStorageStateError);
    }
    return *state;
}

// The leading :: picks the global KTAmplitude; without it the name means this class and the call
// would repeat itself without end.
void KTAmplitude::KTIOSWrapperTestEvent(engine::World& world, std::string_view eventType,
                                        std::string_view source, std::string_view destination,
                                        std::string_view platform, std::string_view additionalInformation) {
    ::KTAmplitude::KTIOSWrapperTestEvent(world, eventType, source, destination, platform,
                                         additionalInformation);
}

}  // namespace AmplitudeNS
