#pragma once
// ShareUtility: the bridge's share calls to the native device kit (com.mistralworks.devicekit2.
// MyPlugin): mail with the finished picture attached, and saving it to the photo gallery, whose
// outcome comes back later as HandleOnImageSave to the completion screen's object. A call that
// cannot be made is logged as its name and " Crash " with the reason; no reply follows. It also
// asks the system for the permission the gallery needs.
//
// The entries of the other platform keep their signatures and do nothing here.
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {
class World;
}

class ShareUtility {
  public:
    // The permission a gallery save needs, as the system names it.
    static constexpr std::string_view kWriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

    // picturePath: relative to the app data folder.
    static void SendEmailWithAttachmentAnroid(engine::World& world, std::string_view title,
                                              std::string_view picturePath);
    static void SaveImageToPhotoLibraryAndroid(engine::World& world, std::string_view picturePath,
                                               std::string_view fileName);
    // Whether the system grants kWriteExternalStorage; false when there is no system to ask.
    static bool HasWriteExternalStoragePermission(engine::World& world);

    static void SendEmail(std::string_view /*title*/, std::string_view /*message*/,
                          std::string_view /*recipient*/) {}
    static void SendEmailWithAttachment(std::string_view /*title*/, std::string_view /*message*/,
                                        std::string_view /*recipient*/,
                                        std::span<const std::uint8_t> /*picture*/) {}
    static void SaveImageToPhotoLibrary(std::span<const std::uint8_t> /*picture*/) {}
};
