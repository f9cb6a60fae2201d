#pragma once
// The desktop's device kit, the game's com.mistralworks.devicekit2.MyPlugin: pack archives from
// the cloud storage (StorageDownloads), mail through the desktop's composer with the picture
// attached (xdg-email), and saving a picture to the gallery, the user's Pictures folder
// (PictureGallery), on a thread of its own so the game never waits for the disk. Paths the game
// hands over are relative to the app data folder and may not leave it.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/DataDir.h"
#include "platform/desktop/NativePlugin.h"
#include "platform/desktop/NativeReplyQueue.h"
#include "platform/desktop/PictureGallery.h"
#include "platform/desktop/Programs.h"
#include "platform/desktop/StorageDownloads.h"

namespace platform::desktop {

class DesktopPlugin : public MyPlugin {
  public:
    static constexpr std::string_view kMailProgram = "xdg-email";

    // programs: none starts nothing (a driven game opens no mail program). All must outlive it.
    DesktopPlugin(StorageDownloadsOptions storage, const PictureGallery& gallery, Programs* programs);
    // Finishes the gallery saves under way.
    ~DesktopPlugin() override;

    Status initializeAmazonSDK(std::string_view secretAccessKey, std::string_view accessKeyId,
                               std::string_view bucket) override;
    Status DownloadImage(std::string_view key, std::string_view destination) override;
    Status DownloadThumbnails(std::string_view key, std::string_view destination) override;
    Status CancelDownloading() override;
    Status OnPauseGame() override;
    Status OnResumeGame() override;
    Status EmailImage(std::string_view title, std::string_view picturePath) override;
    Status AddPictureToGallery(std::string_view picturePath, std::string_view fileName) override;

    StorageDownloads& Downloads() { return downloads_; }
    // Waits until the gallery saves asked for so far are done (for tests).
    void WaitForSaves();

  private:
    void RunSaves();
    void SaveOne(std::filesystem::path picture, std::string fileName);

    const DataDir& dataDir_;
    NativeReplyQueue& replies_;
    const PictureGallery& gallery_;
    Programs* programs_;
    StorageDownloads downloads_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> saves_;
    bool saving_ = false;
    bool stopping_ = false;
    std::thread saver_;
};

}  // namespace platform::desktop
