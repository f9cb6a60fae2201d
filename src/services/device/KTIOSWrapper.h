#pragma once
// KTIOSWrapper: the bridge to the native storage downloader of the pack archives
// (com.mistralworks.devicekit2.MyPlugin). Each call returns at once; the downloader answers later
// by named replies to the download queue's object. Every call but DownloadThumbnails first sends
// the download diagnostics event; a call that cannot be made is logged as its name and " Crash "
// with the reason and sent as that event, and the caller is not told: no reply follows.
//
// The entries of the other platform keep their signatures and do nothing here.
#include <cstdint>
#include <string_view>

namespace engine {
class World;
}

class KTIOSWrapper {
  public:
    // The platform word of the bridge's diagnostics events.
    static constexpr std::string_view deviceType = "GOOGLE";

    static void InitAmazonSDK(engine::World& world, std::string_view secretAccessKey,
                              std::string_view accessKeyId, std::string_view bucket);
    // key: the storage key of the archive; destination: relative to the app data folder.
    static void DownloadImage(engine::World& world, std::string_view key, std::string_view destination);
    static void DownloadThumbnails(engine::World& world, std::string_view key, std::string_view destination);
    static void CancelDownloading(engine::World& world);
    static void OnPauseGame(engine::World& world);
    static void OnResumeGame(engine::World& world);

    static void InitNotifications() {}
    static void ScheduleNotification(std::int64_t /*time*/, std::string_view /*text*/) {}
    static void UnScheduleNotification(std::string_view /*text*/) {}
    static void PauseAllDownloads() {}
    static void ResumeAllDownloads() {}
};
