// The archives of the head: fetching them (through the native downloader, or by plain HTTP), the
// downloader's replies, and unpacking both aside before they take the place of any earlier copy.
#include <system_error>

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
#include "services/device/AmplitudeNS.h"
#include "services/device/KTIOSWrapper.h"
#include "shop/download/DownloadRules.h"
#include "shop/download/KTStoreKitHandler.h"

namespace fs = std::filesystem;

namespace {

using Diagnostics = AmplitudeNS::KTAmplitude;

constexpr std::string_view kImagesFolder = "images";
constexpr std::string_view kThumbsFolder = "thumb_c";
constexpr std::string_view kAndroid = "ANDROID";

void Event(engine::World& world, std::string_view type, std::string_view source = {},
           std::string_view destination = {}, std::string_view platform = {},
           std::string_view information = {}) {
    Diagnostics::KTIOSWrapperTestEvent(world, type, source, destination, platform, information);
}

}  // namespace

std::string KTStoreKitHandler::ArchiveKey(bool images) const {
    GameDirector* hub = GameDirector::Instance(world());
    const bool hd = hub && hub->IsHDDevice();
    const std::string& base = subCatModel ? subCatModel->DirectoryURL() : std::string();
    if (images) return base + (hd ? "/images-hd.zip" : "/images.zip");
    return base + (hd ? "/thumb_c-hd.zip" : "/thumb_c.zip");
}

void KTStoreKitHandler::FetchArchives() {
    const std::string folder = subCatModel ? subCatModel->SubCatName() : std::string();
    const std::string imagesKey = ArchiveKey(true);
    const std::string thumbsKey = ArchiveKey(false);
    const std::string imagesFile = folder + "/" + std::string(kImagesArchive);
    const std::string thumbsFile = folder + "/" + std::string(kThumbsArchive);
    if (_isDevice) {
        Event(world(), "Click download images", imagesKey, imagesFile);
        KTIOSWrapper::DownloadImage(world(), imagesKey, imagesFile);
        Event(world(), "Click download thumbnails", thumbsKey, thumbsFile);
        KTIOSWrapper::DownloadThumbnails(world(), thumbsKey, thumbsFile);
        return;
    }
    startRoutine(&KTStoreKitHandler::FetchByHttp, true, imagesKey, imagesFile, attempt_);
    startRoutine(&KTStoreKitHandler::FetchByHttp, false, thumbsKey, thumbsFile, attempt_);
}

engine::Routine KTStoreKitHandler::FetchByHttp(bool images, std::string key, std::string file,
                                               std::uint64_t attempt) {
    (images ? imageDownloadProgress : thumbnailDownloadProgress) = kHttpProgress;
    bool& error = images ? _isImagesError : _isThumbnailsError;
    bool& arrived = images ? _isImagesDownloaded : _isThumbsDownloaded;
    platform::HttpHandle& handle = images ? httpImages_ : httpThumbs_;
    GameDirector* hub = GameDirector::Instance(world());
    KTNetworkPlugin::KTNetworkController* network = hub ? hub->Network() : nullptr;
    const platform::DataDir* dir = hub ? hub->Context().dataDir : nullptr;
    auto target = dir ? dir->Resolve(file)
                      : platform::Result<fs::path>(
                            platform::MakeError(platform::ErrorKind::NotFound, "no app data folder"));
    const std::string folder = file.substr(0, file.rfind('/'));
    if (!network || !target || !Utility::GetDirPathInDocument(*dir, folder)) {
        spdlog::error("download queue: {} cannot be fetched into {}: {}", key, file,
                      !network  ? "no HTTP client"
                      : !target ? target.message()
                                : "no pack folder");
        error = true;
        arrived = true;
        co_return;
    }
    KTConstants& constants = hub->Constants();
    const std::string url = constants.AWS_S3_URL + platform::backend::EncodeStorageKey(key);
    auto headers =
        Utility::GetS3HeaderForWWWRequest(key, constants.BUCKET, constants.AWS_ACCESS_KEY_ID,
                                          constants.AWS_SECRET_ACCESS_KEY, hub->Context().clock->NowUtc());
    // Straight to the file: memory stays the same whatever the archive's size.
    handle = network->Http().Download(url, *target, std::move(headers));
    while (!handle.IsDone()) co_await nextFrame();
    // A cancel, stop or restart has made this fetch stale: it tells nothing.
    if (attempt != attempt_) co_return;
    if (const platform::Error* failure = handle.GetError()) {
        error = true;
        if (failure->kind == platform::ErrorKind::DiskFull) diskFullWhileDownloading_ = true;
        spdlog::warn("{}{}", images ? "Error images: " : "Error thumbnail images: ", failure->message);
    }
    handle = {};
    arrived = true;
}

void KTStoreKitHandler::CancelHttp() {
    httpImages_.Cancel();
    httpThumbs_.Cancel();
}

// --- The native downloader's replies. ---

void KTStoreKitHandler::DownloadImagesComplete(std::string text) {
    ArchiveEnded(true, text);
}

void KTStoreKitHandler::DownloadThumbsComplete(std::string text) {
    ArchiveEnded(false, text);
}

void KTStoreKitHandler::ArchiveEnded(bool images, std::string_view text) {
    const std::string_view type = images ? "DownloadImagesComplete" : "DownloadThumbsComplete";
    const bool failed = text == "true";
    Event(world(), type, failed ? "Error" : "Without Error");
    // Only the running attempt counts: a reply that comes after a cancel or a stop, or for an
    // attempt whose archives have both been told already, is stale.
    if (state_ != State::Downloading) {
        spdlog::info("download queue: {}({}) came with nothing downloading; ignored", type, text);
        return;
    }
    if (failed) {
        (images ? _isImagesError : _isThumbnailsError) = true;
    } else {
        (images ? _isImagesDownloaded : _isThumbsDownloaded) = true;
        (images ? _isImagesError : _isThumbnailsError) = false;
    }
}

void KTStoreKitHandler::UpdateImageProgress(std::string text) {
    if (state_ != State::Downloading) return;
    if (auto value = shop::download::ReadProgress(text)) {
        imageDownloadProgress = *value;
    } else {
        spdlog::warn("download queue: pictures progress '{}' is no number", text);
    }
}

void KTStoreKitHandler::UpdateThumbProgress(std::string text) {
    if (state_ != State::Downloading) return;
    if (auto value = shop::download::ReadProgress(text)) {
        thumbnailDownloadProgress = *value;
    } else {
        spdlog::warn("download queue: thumbnails progress '{}' is no number", text);
    }
}

void KTStoreKitHandler::LogDownloadingError(std::string text) {
    spdlog::warn("{}", text);
    Event(world(), "Download Error", {}, {}, kAndroid, text);
    if (state_ == State::Downloading && shop::download::IsDiskFullReason(text))
        diskFullWhileDownloading_ = true;
}

// --- Unpacking. ---

void KTStoreKitHandler::UnZipPack() {
    if (state_ != State::Unpacking) return;
    const UnpackOutcome outcome = UnpackAside();
    if (!outcome.ok) {
        spdlog::error("download queue: pack {} not unpacked: {}",
                      subCatModel ? subCatModel->SubCatName() : "?", outcome.message);
        Event(world(), "Unzip issue", "Error", {}, {}, outcome.message);
        // Half a pack never counts as downloaded: whatever was there before stays as it was.
        EnterFailureState();
        if (outcome.diskFull) ShowDiskFullPopup();
        return;
    }
    CompleteHead();
}

KTStoreKitHandler::UnpackOutcome KTStoreKitHandler::UnpackAside() {
    UnpackOutcome outcome;
    GameDirector* hub = GameDirector::Instance(world());
    const platform::DataDir* dir = hub ? hub->Context().dataDir : nullptr;
    if (!dir || !subCatModel) {
        outcome.message = "no app data folder or no pack";
        return outcome;
    }
    const std::string& pack = subCatModel->SubCatName();
    auto folder = Utility::GetDirPathInDocument(*dir, pack);
    if (!folder) {
        outcome.message = "no pack folder " + pack;
        return outcome;
    }
    // An unpack of this pack that an earlier run did not finish gives the pack back first.
    Utility::RecoverUnfinishedUnpack(*dir, pack);
    auto inPack = [&](std::string_view name) { return pack + "/" + std::string(name); };
    const std::string aside = inPack(kUnpackFolder);
    auto fail = [&](std::string message, bool diskFull) {
        outcome.message = std::move(message);
        outcome.diskFull = diskFull;
        (void)dir->RemoveTree(aside);
        return outcome;
    };
    (void)dir->RemoveTree(aside);
    if (auto made = dir->MakeFolders(aside); !made)
        return fail(made.message(), made.kind() == platform::ErrorKind::DiskFull);
    auto extract =
        extractArchive ? extractArchive : Extract([](const fs::path& archive, const fs::path& target) {
            return Utility::ExtractZipFile(archive, {}, target);
        });
    for (std::string_view archive : {kImagesArchive, kThumbsArchive}) {
        if (auto done = extract(*folder / archive, *folder / kUnpackFolder); !done) {
            return fail((*folder / archive).string() + ": " + done.message(),
                        done.kind() == platform::ErrorKind::DiskFull);
        }
    }
    for (std::string_view name : {kImagesFolder, kThumbsFolder}) {
        if (!dir->FolderExists(aside + "/" + std::string(name)))
            return fail("the archives of " + folder->string() + " hold no " + std::string(name), false);
    }
    // Both are whole: each takes the place of its earlier copy, which waits aside until both have
    // moved. A failed move, or a kill at any point until the aside folder is renamed finished,
    // gives every earlier copy its place back (here, or at the next start).
    auto earlierOf = [&](std::string_view name) {
        return aside + "/" + std::string(Utility::kEarlierCopyPrefix) + std::string(name);
    };
    for (std::string_view name : {kImagesFolder, kThumbsFolder}) {
        platform::Status moved;
        if (dir->FolderExists(inPack(name))) moved = dir->Move(inPack(name), earlierOf(name));
        if (moved) moved = dir->Move(aside + "/" + std::string(name), inPack(name));
        if (!moved) {
            outcome.message =
                "cannot move " + std::string(name) + " into " + folder->string() + ": " + moved.message();
            outcome.diskFull = moved.kind() == platform::ErrorKind::DiskFull;
            Utility::RecoverUnfinishedUnpack(*dir, pack);
            return outcome;
        }
    }
    // The commit: from here on the new copy stays, whatever stops the clean-up.
    if (auto finished = dir->Move(aside, inPack(Utility::kPackUnpackFinished)); !finished) {
        outcome.message = "cannot finish unpacking into " + folder->string() + ": " + finished.message();
        Utility::RecoverUnfinishedUnpack(*dir, pack);
        return outcome;
    }
    for (std::string_view archive : {kImagesArchive, kThumbsArchive}) {
        if (auto removed = dir->Remove(inPack(archive)); !removed)
            spdlog::warn("download queue: {} stays: {}", (*folder / archive).string(), removed.message());
    }
    Utility::RecoverUnfinishedUnpack(*dir, pack);
    outcome.ok = true;
    return outcome;
}
