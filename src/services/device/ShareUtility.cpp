/*
 * Passes share requests to the native plugin through KTNativeBridge::CallNative, handing it the
 * plugin member, the call's name for reporting and a lambda that makes the call. A returned
 * failure ends in the log, so callers never learn that a mail or a save was not started.
 */
#include "services/device/ShareUtility.h"

#include "platform/Log.h"
#include "services/device/KTNativeBridge.h"

using platform::desktop::MyPlugin;
using platform::desktop::NativePlugins;

void ShareUtility::SendEmailWithAttachmentAnroid(engine::World& world, std::string_view title,
                                                 std::string_view picturePath) {
    if (auto failed = KTNativeBridge::CallNative(
            world, &NativePlugins::myPlugin, "EmailImage",
            [&](MyPlugin& plugin) { return plugin.EmailImage(title, picturePath); })) {
        spdlog::error("SendEmailWithAttachmentAnroid Crash {}", failed->message);
    }
}

void ShareUtility::SaveImageToPhotoLibraryAndroid(engine::World& world, std::string_view picturePath,
                                                  std::string_view fileName) {
    if (auto failed = KTNativeBridge::CallNative(
            world, &NativePlugins::myPlugin, "AddPictureToGallery",
            [&](MyPlugin& plugin) { return plugin.AddPictureToGallery(picturePath, fileName); })) {
        spdlog::error("SaveImageToPhotoLibraryAndroid Crash {}", failed->message);
    }
}

// The && chain stops at the first missing piece, so a caller cannot tell a missing bridge or
// system plugin from a refused permission.
bool ShareUtility::HasWriteExternalStoragePermission(engine::World& world) {
    KTNativeBridge* bridge = KTNativeBridge::Instance(world);
    return bridge && bridge->Plugins().system && bridge->Plugins().system->MayWriteExternalStorage();
}
