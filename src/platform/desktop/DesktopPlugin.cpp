/*
 * Serves the game's device calls, passing downloads to downloads_ and gallery saves to a worker
 * thread. AddPictureToGallery queues a job under mutex_, RunSaves takes jobs in order and runs
 * them unlocked, and SaveOne posts the outcome to replies_. The destructor lets the worker empty
 * the queue before joining it, so the reply queue and the gallery must still exist then.
 */
#include "platform/desktop/DesktopPlugin.h"

#include "platform/Log.h"

namespace platform::desktop {

DesktopPlugin::DesktopPlugin(StorageDownloadsOptions storage, const PictureGallery& gallery,
                             Programs* programs)
    : dataDir_(*storage.dataDir),
      replies_(*storage.replies),
      gallery_(gallery),
      programs_(programs),
      downloads_(std::move(storage)) {
    // Started in the body, when the mutex, the queue and the flags that RunSaves uses are all
    // constructed.
    saver_ = std::thread(&DesktopPlugin::RunSaves, this);
}

DesktopPlugin::~DesktopPlugin() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    saver_.join();
}

Status DesktopPlugin::initializeAmazonSDK(std::string_view secretAccessKey, std::string_view accessKeyId,
                                          std::string_view bucket) {
    // The call brings the secret first, the credentials take the access key id first. All three
    // are strings, so a swap would still compile.
    downloads_.SetCredentials({std::string(accessKeyId), std::string(secretAccessKey), std::string(bucket)});
    spdlog::info("storage downloads from bucket {}", bucket);
    return {};
}

Status DesktopPlugin::DownloadImage(std::string_view key, std::string_view destination) {
    downloads_.Start(ArchiveKind::Images, key, destination);
    return {};
}

Status DesktopPlugin::DownloadThumbnails(std::string_view key, std::string_view destination) {
    downloads_.Start(ArchiveKind::Thumbnails, key, destination);
    return {};
}

Status DesktopPlugin::CancelDownloading() {
    downloads_.CancelAll();
    return {};
}

Status DesktopPlugin::OnPauseGame() {
    // The transfers go on in the background, as the device's downloader's do; their replies wait
    // for the game's return.
    spdlog::debug("device kit: the game went to the background");
    return {};
}

Status DesktopPlugin::OnResumeGame() {
    spdlog::debug("device kit: the game is back");
    return {};
}

Status DesktopPlugin::EmailImage(std::string_view title, std::string_view picturePath) {
    auto picture = dataDir_.Resolve(picturePath);
    // Mail has no reply, so a bad path or missing picture goes back as the call's own error.
    if (!picture) return picture.error();
    std::error_code ec;
    // With the error code given, a failed file check yields false instead of throwing, and ends as
    // NotFound.
    if (!std::filesystem::is_regular_file(*picture, ec)) {
        return MakeError(ErrorKind::NotFound, "no picture to mail at " + picture->string());
    }
    if (!programs_) {
        spdlog::info("mail of {} not opened: this run starts no programs", picture->string());
        return {};
    }
    return programs_->Start({std::string(kMailProgram), "--utf8", "--subject", std::string(title), "--attach",
                             picture->string()});
}

Status DesktopPlugin::AddPictureToGallery(std::string_view picturePath, std::string_view fileName) {
    auto picture = dataDir_.Resolve(picturePath);
    if (!picture) {
        spdlog::error("gallery: {}", picture.message());
        // The caller waits for a reply, so a refused path is told as "false" there while the call
        // itself succeeds.
        replies_.Post(kGalleryReceiver, kHandleOnImageSave, "false");
        return {};
    }
    {
        std::lock_guard lock(mutex_);
        // The job owns copies of path and name, because the views may be gone by the time the
        // worker runs it.
        saves_.push_back([this, path = *picture, name = std::string(fileName)] { SaveOne(path, name); });
    }
    wake_.notify_all();
    return {};
}

void DesktopPlugin::SaveOne(std::filesystem::path picture, std::string fileName) {
    bool saved = false;
    if (!gallery_.MayWrite()) {
        spdlog::error("gallery: {} cannot be written", gallery_.Folder().string());
    } else if (auto written = gallery_.Save(picture, fileName); !written) {
        spdlog::error("gallery: cannot save {} as {}: {}", picture.string(), fileName, written.message());
    } else {
        spdlog::info("gallery: saved {}", written->string());
        saved = true;
    }
    replies_.Post(kGalleryReceiver, kHandleOnImageSave, saved ? "true" : "false");
}

void DesktopPlugin::RunSaves() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || !saves_.empty(); });
        // Stopping alone does not end the loop: with two jobs queued, both still run and post
        // their replies.
        if (saves_.empty()) return;  // stopping, and nothing left to save
        auto save = std::move(saves_.front());
        saves_.pop_front();
        // The running job has left the queue, so this flag is what keeps WaitForSaves from
        // returning while it is still being written.
        saving_ = true;
        lock.unlock();
        save();
        lock.lock();
        saving_ = false;
        idle_.notify_all();
    }
}

void DesktopPlugin::WaitForSaves() {
    std::unique_lock lock(mutex_);
    // Saves queued during the wait prolong it, since the queue has to be empty at the moment of
    // the check.
    idle_.wait(lock, [&] { return saves_.empty() && !saving_; });
}

}  // namespace platform::desktop
