/*
 * Downloads queued packs one at a time with routines that share the queue, a busy flag and one
 * done flag per archive. Each accepted pack starts a StartRoutine, which waits for the busy flag
 * to clear, takes the head and starts two archive fetches and a progress watcher. Each fetch sets
 * its own done flag on every way out. Once both are set, the watcher pops the head and clears the
 * busy flag, letting the next waiting StartRoutine in.
 */
#include "shop/download/KTImageDownloader.h"

#include "catalogue/KTNetworkController.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTRunContext.h"
#include "core/UtilityShared.h"
#include "core/UtilityStorage.h"
#include "engine/core/World.h"
#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/backend/StorageSignature.h"

void KTImageDownloader::DownloadSubcategory(Pack pack) {
    spdlog::info("download started");
    if (!pack) return;
    // Compares pointers, not ids. The pack in progress stays at the head until both archives end,
    // so asking for it again meanwhile is ignored too.
    for (const auto& queued : queue)
        if (queued == pack) return;
    queue.push_back(std::move(pack));
    startRoutine(&KTImageDownloader::StartRoutine);
}

engine::Routine KTImageDownloader::StartRoutine() {
    while (_isDownloading) co_await nextFrame();
    if (queue.empty()) co_return;
    // Nothing suspends between the wait loop and this line, so of several routines waiting for
    // their turn just one gets through; the others find the flag set again.
    _isDownloading = true;
    // Must come before the routines start: with both flags left true from the last pack,
    // ProgressRoutine would pop this one at once.
    _isImagesDownloaded = _isThumbsDownloaded = false;
    imageDownloadProgress = thumbnailDownloadProgress = 0;
    _subcatModel = queue.front();
    startRoutine(&KTImageDownloader::ArchiveRoutine, true);
    startRoutine(&KTImageDownloader::ArchiveRoutine, false);
    startRoutine(&KTImageDownloader::ProgressRoutine);
}

engine::Routine KTImageDownloader::ArchiveRoutine(bool images) {
    bool& done = images ? _isImagesDownloaded : _isThumbsDownloaded;
    platform::HttpHandle& request = images ? wwwImages : wwwThumbnail;
    const std::string_view errorText = images ? "Error images: " : "Error thumbnail images: ";
    GameDirector* hub = GameDirector::Instance(world());
    KTNetworkPlugin::KTNetworkController* network = hub ? hub->Network() : nullptr;
    Pack pack = _subcatModel;
    if (!hub || !network || !pack) {
        spdlog::error("{}no HTTP client for the pack", errorText);
        // An early exit has to set the flag as well, or ProgressRoutine would wait forever and the
        // queue would stall.
        done = true;
        co_return;
    }
    const bool hd = hub->IsHDDevice();
    // An HD device fetching images asks for DirectoryURL() + "/images-hd.zip"; other devices ask
    // for "/images.zip".
    const std::string key = pack->DirectoryURL() + (images ? (hd ? "/images-hd.zip" : "/images.zip")
                                                           : (hd ? "/thumb_c-hd.zip" : "/thumb_c.zip"));
    const platform::DataDir& dir = *hub->Context().dataDir;
    auto folder = Utility::GetDirPathInDocument(dir, pack->SubCatName());
    if (!folder) {
        spdlog::error("{}no pack folder {}", errorText, pack->SubCatName());
        done = true;
        co_return;
    }
    KTConstants& constants = hub->Constants();
    auto headers =
        Utility::GetS3HeaderForWWWRequest(key, constants.BUCKET, constants.AWS_ACCESS_KEY_ID,
                                          constants.AWS_SECRET_ACCESS_KEY, hub->Context().clock->NowUtc());
    // Each archive has a file of its own while it arrives, so the two never meet; it is streamed
    // to the disk, not held in memory.
    const std::filesystem::path archive =
        *folder / (images ? std::string(kTempArchive) : std::string("temp1.zip"));
    // The headers were made from the plain key; only the address takes the encoded one.
    request = network->Http().Download(constants.AWS_S3_URL + platform::backend::EncodeStorageKey(key),
                                       archive, std::move(headers));
    while (!request.IsDone()) co_await nextFrame();
    if (const platform::Error* error = request.GetError()) {
        spdlog::warn("{}{}", errorText, error->message);
    } else if (auto unpacked = Utility::ExtractZipFile(archive, {}, *folder); !unpacked) {
        // The queue goes on whatever arrived: a failed store counts as done, and says so.
        spdlog::error("{}{} not unpacked: {}", errorText, archive.string(), unpacked.message());
    } else if (images) {
        spdlog::info("path : {}", folder->string());
    }
    std::error_code ec;
    // Runs after a failed fetch or unpack too; with the error code passed in, a file that was
    // never written raises no exception.
    std::filesystem::remove(archive, ec);
    request = {};
    done = true;
}

engine::Routine KTImageDownloader::ProgressRoutine() {
    for (;;) {
        if (_isImagesDownloaded && _isThumbsDownloaded) {
            if (!queue.empty()) queue.pop_front();
            _isDownloading = false;
            co_return;
        }
        // A finished archive's handle has been emptied, so its fraction is given as 1 instead of
        // being read from the handle.
        imageDownloadProgress = _isImagesDownloaded ? 1 : wwwImages.Progress().Fraction();
        thumbnailDownloadProgress = _isThumbsDownloaded ? 1 : wwwThumbnail.Progress().Fraction();
        co_await nextFrame();
    }
}
