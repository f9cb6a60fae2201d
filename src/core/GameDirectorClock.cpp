// The hub's server clock, heartbeat retry, day marks and new-pack announcement list.
#include <chrono>
#include <string>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "core/KTConstants.h"
#include "core/KTRunContext.h"
#include "core/UtilityStorage.h"
#include "engine/core/World.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/PercentEncoding.h"
#include "platform/PrefStore.h"

namespace {
constexpr std::string_view kNewPackPicture = "newPack.jpg";
constexpr std::string_view kNewPackPictureHD = "newPack-hd.jpg";
}  // namespace

// The numbers are joined in the order given, with no padding or separator: 5, 3, 2024 gives
// "532024". A stored mark therefore has to be compared with one built in the same order.
std::string GameDirector::DayMark(int first, int second, int third) {
    return std::to_string(first) + std::to_string(second) + std::to_string(third);
}

// Each pass that meets the condition raises TimerTick first and then moves CurrentDate on, so a
// listener sees the date before that second is added. With no listener, no server time or a
// heartbeat still open, the date stands still.
engine::Routine GameDirector::ClockRoutine() {
    while (true) {
        if (isServerTimeFetched && heartbeatCallCompleted && TimerTick.size() > 0) {
            TimerTick.raise(refreshTimer);
            CurrentDate = CurrentDate.AddSeconds(1);
            // Listeners get true only on the first tick after update() has started the clock.
            refreshTimer = false;
        }
        // The wait stands outside the condition, so the routine also yields while there is nothing
        // to tick; otherwise the loop would never give control back.
        co_await realSeconds(kClockTickSeconds);
    }
}

void GameDirector::update() {
    if (!isInstance_) return;
    // The preferences follow the game's own clock, so a run with the same input writes the same.
    auto now = platform::PrefStore::Instant(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(world().time().realtime)));
    Preferences().Tick(now);
    // Below here the code runs once for each start of the clock. onPause clears timerRunning on a
    // resume, and the next update then starts a new clock.
    if (timerRunning) return;
    refreshTimer = true;
    // An old clock is stopped first: two running at once would move CurrentDate on twice per tick.
    stopRoutine(&GameDirector::ClockRoutine);
    startRoutine(&GameDirector::ClockRoutine);
    timerRunning = true;
}

void GameDirector::SavePreferences() {
    if (auto saved = Preferences().Save(); !saved) {
        spdlog::error("preferences: could not save {}: {}", Preferences().FileName(), saved.message());
    }
}

void GameDirector::onQuit() {
    if (isInstance_) SavePreferences();
}

void GameDirector::onPause(bool paused) {
    if (!isInstance_) return;
    if (paused) {
        SavePreferences();
        return;
    }
    // The first call with paused false only uses up this flag: the clock goes on and no heartbeat
    // is sent.
    if (firstRun) {
        firstRun = false;
        return;
    }
    // On a later resume the clock stops here, and clearing timerRunning below lets the next update
    // start it again with refreshTimer set.
    stopRoutine(&GameDirector::ClockRoutine);
    if (!IsInAppPurchase) {
        if (auto* network = Network()) network->Heartbeat();
    }
    timerRunning = false;
}

void GameDirector::CheckNetworkConnectivity() {
    // Cancelling first keeps repeated calls from stacking up retries. Once the server time is
    // there, a call only ends the retrying.
    cancelInvoke(&GameDirector::PoolNetworkConnectivity);
    if (!isServerTimeFetched) {
        invokeRepeating(&GameDirector::PoolNetworkConnectivity, kHeartbeatRetrySeconds,
                        kHeartbeatRetrySeconds);
    }
}

void GameDirector::PoolNetworkConnectivity() {
    if (auto* network = Network()) network->Heartbeat();
}

void GameDirector::SetIsDateChanged() {
    // Day first here, month first for the thumbnail mark: 5 March 2024 is "532024" here and
    // "352024" there. Each reader must keep the order of the method that writes its mark.
    isDateChanged = Preferences().GetString(KTConstants::SAVE_DATE) != DayMark(day, month, year);
}

void GameDirector::SetIsThumbnailDownload() {
    isNewThumbnailDownloaded =
        Preferences().GetString(KTConstants::SAVE_THUMBNAIL) == DayMark(month, day, year);
}

void GameDirector::DetIsDateChangedAfterDownloadingImage() {
    // The flag and the stored mark change together, so SetIsDateChanged finds no change while day,
    // month and year stay the same. A failed save is only logged and leaves the flag as set.
    isDateChanged = false;
    Preferences().SetString(KTConstants::SAVE_DATE, DayMark(day, month, year));
    if (auto saved = Preferences().Save(); !saved) {
        spdlog::error("day marks: could not save {}: {}", Preferences().FileName(), saved.message());
    }
}

void GameDirector::DetIsDateChangedAfterDownloadingThumbnail() {
    // The sense is opposite to isDateChanged: true means the mark of the current day is stored.
    isNewThumbnailDownloaded = true;
    Preferences().SetString(KTConstants::SAVE_THUMBNAIL, DayMark(month, day, year));
    if (auto saved = Preferences().Save(); !saved) {
        spdlog::error("day marks: could not save {}: {}", Preferences().FileName(), saved.message());
    }
}

void GameDirector::SetOfferPack() {
    // A fresh empty list replaces the earlier one before any check, so offers from a previous call
    // do not linger when the popup is switched off.
    offerPacks.emplace();
    if (!Configuration()._showOfferPopup || !UserModel) return;
    if (MetaDataModel) {
        for (const KTDataModel::KTNewPackModel& offer : MetaDataModel->_offerPacksArray) {
            // An offer is passed over when it is disabled or when the player's state already holds
            // its pack.
            if (!offer.IsEnabled || UserModel->UserStateModel().IsSubcategoryExistInState(offer.PackId))
                continue;
            offerPacks->push_back(offer);
            isOfferPackAvailable = true;
            // The offer is listed even when the catalogue has no such pack; only the picture is
            // left out then.
            if (auto pack = MetaDataModel->GetSubcategoryWithId(offer.PackId))
                DownloadNewPackThumbnail(*pack);
            // Tested after the append, so the loop ends as soon as the limit is reached.
            if (offerPacks->size() >= kMaxOfferPacks) break;
        }
    }
    // Clears a flag left true by an earlier call when no offer qualifies now.
    if (offerPacks->empty()) isOfferPackAvailable = false;
}

void GameDirector::DownloadNewPackThumbnail(const KTDataModel::KTSubCategoryModel& pack) {
    const platform::DataDir& dir = *context_.dataDir;
    std::string folder = pack.SubCatName();
    std::string file = folder + "/" + std::string(kNewPackPicture);
    // The path is resolved before it is used for a lookup or a fetch; a folder the data directory
    // refuses ends the work here.
    if (!dir.Resolve(file)) {
        spdlog::error("new pack: refused the pack folder \"{}\"", folder);
        return;
    }
    // An empty file is no picture: a fetch that failed half way is fetched again.
    if (Utility::IsFileExistInDocumentDirectory(dir, file)) return;
    // The address is built from DirectoryURL, the local path from SubCatName. Either picture size
    // is stored under the plain name, so the lookup above needs only one name.
    std::string url = Constants().CLOUD_FRONT_BASE_URL + "/" +
                      platform::text::PercentEncodeStorageKey(pack.DirectoryURL()) + "/" +
                      std::string(IsHDDevice() ? kNewPackPictureHD : kNewPackPicture);
    // The routine takes its strings by value because it runs on after this method has returned.
    startRoutine(&GameDirector::FetchNewPackThumbnail, std::move(url), std::move(folder));
}

engine::Routine GameDirector::FetchNewPackThumbnail(std::string url, std::string packFolder) {
    KTNetworkPlugin::KTNetworkController* network = Network();
    if (!network) co_return;
    platform::HttpHandle request = network->Http().Get(url);
    while (!request.IsDone()) co_await nextFrame();
    if (const platform::Error* error = request.GetError()) {
        spdlog::warn("new pack: {}: {}", url, error->message);
        co_return;
    }
    const std::string& body = request.Body();
    // Decoding serves only as a test; the bytes written below are the reply as it came. Without
    // it, a reply that is no picture would be stored and later taken for one by the lookup in
    // DownloadNewPackThumbnail.
    auto picture = engine::Texture::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), url);
    if (!picture || !*picture) {
        spdlog::warn("new pack: {} is no picture: {}", url, picture.message());
        co_return;
    }
    const platform::DataDir& dir = *context_.dataDir;
    // The folder has to exist before the file is written into it.
    if (auto made = dir.MakeFolders(packFolder); !made) {
        spdlog::error("new pack: no folder {}: {}", packFolder, made.message());
        co_return;
    }
    std::string file = packFolder + "/" + std::string(kNewPackPicture);
    if (auto written = dir.WriteFile(file, body); !written) {
        spdlog::error("new pack: could not store {}: {}", file, written.message());
    }
}
