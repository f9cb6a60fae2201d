// The queue itself: getting a pack, starting the head, following its progress, the failure state,
// the completion steps, the stop and the confirmed cancel.
#include "shop/download/KTStoreKitHandler.h"

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTHubServices.h"
#include "core/KTPlayerRows.h"
#include "core/KTRegistry.h"
#include "core/KTRunContext.h"
#include "core/UtilityStorage.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"
#include "menus/KTMyCollectionMenu.h"
#include "platform/Log.h"
#include "services/KTAmplitude.h"
#include "services/device/KTIOSWrapper.h"
#include "shop/download/DownloadRules.h"
#include "shop/download/IKTDownloadScreens.h"
#include "shop/download/KTSubcategoryProgress.h"

namespace {

constexpr std::string_view kUserSavePlace = "User save";

// Searched for at each use, as the page comes and goes with its scene; null when there is none, so
// callers test it.
IKTPackPageDownloads* PackPage(engine::World& world) {
    return world.findObjectOfType<IKTPackPageDownloads>();
}

}  // namespace

KTStoreKitHandler* KTStoreKitHandler::Instance(engine::World& world) {
    KTStoreKitHandler* found = KTFindInstance<KTStoreKitHandler>(world);
    // The first lookup moves the object out of its scene, so a later scene load does not destroy
    // the queue; after that the test is false and nothing more is done.
    if (found && !found->object().scene().isPersistent()) found->object().dontDestroyOnLoad();
    return found;
}

void KTStoreKitHandler::awake() {
    // A second copy claims nothing, registers no handlers and, through the same flag, leaves the
    // registration and the screen setting alone when it is destroyed.
    isInstance_ = KTClaimOnlyInstance(*this);
    if (!isInstance_) return;
    handleMessage("DownloadImagesComplete", &KTStoreKitHandler::DownloadImagesComplete);
    handleMessage("DownloadThumbsComplete", &KTStoreKitHandler::DownloadThumbsComplete);
    handleMessage("UpdateImageProgress", &KTStoreKitHandler::UpdateImageProgress);
    handleMessage("UpdateThumbProgress", &KTStoreKitHandler::UpdateThumbProgress);
    handleMessage("LogDownloadingError", &KTStoreKitHandler::LogDownloadingError);
    if (GameDirector* hub = GameDirector::Instance(world())) {
        hub->leavingMenu.subscribe(this, &KTStoreKitHandler::OnLeavingMenu);
        // A development setting fetches the archives by plain HTTP instead of the native downloader.
        _isDevice = !hub->Context().services.plainHttpDownloads;
    }
}

void KTStoreKitHandler::onDestroy() {
    if (!isInstance_) return;
    // A run that ends mid-download gives the screen back to the system's timeout.
    KeepScreenAwake(false);
    if (KTRegistry* registry = KTRegistry::Find(world())) registry->Release(typeid(KTStoreKitHandler), *this);
}

void KTStoreKitHandler::onPause(bool paused) {
    // The native downloader hears of every pause, whether or not anything downloads.
    if (paused) {
        KTIOSWrapper::OnPauseGame(world());
    } else {
        KTIOSWrapper::OnResumeGame(world());
    }
}

void KTStoreKitHandler::OnLeavingMenu() {
    HideProgressBarOnSceneChange();
}

void KTStoreKitHandler::KeepScreenAwake(bool awake) {
    // The callback hears only of changes: a queue of three packs calls StartHead three times but
    // asks for the screen to stay on once.
    if (screenKeptAwake_ == awake) return;
    screenKeptAwake_ = awake;
    if (GameDirector* hub = GameDirector::Instance(world()))
        if (const auto& keep = hub->Context().keepScreenAwake) keep(awake);
}

// --- Getting a pack. ---

void KTStoreKitHandler::RewardFreePack(Pack pack) {
    if (!pack) {
        spdlog::error("download queue: asked to get no pack");
        return;
    }
    const std::string id = pack->SubCatId();
    // The two deques are pushed, popped and cleared together, so the same index means the same
    // pack in both.
    queue_.push_back(id);
    queuedRecords_.push_back(pack);
    SetPackState(id, true, kQueuedProgress);

    GameDirector* hub = GameDirector::Instance(world());
    if (hub && hub->UserModel) {
        hub->UserModel->UserStateModel().SetPurchaseItemInState(id, true);
    } else {
        // Offline without a remembered player there is no pack list to keep it in; the pack is
        // still downloaded and can be played in this run.
        spdlog::warn("download queue: no player to add pack {} to", id);
    }
    if (auto* recommendations = hub ? hub->Service<IKTRecommendationsOnGet>() : nullptr) {
        recommendations->UpdateRecommendationsOnPurchasePack(id);
        recommendations->SetBrowsingHistoryOnPurchase(id);
        recommendations->SaveRecommendationState();
    }
    // Has to follow the change to the pack list above, because SavePlayer copies the columns as
    // they stand now.
    SavePlayer();

    ++packCount;
    if (IKTPackPageDownloads* page = PackPage(world())) page->DisableBuyButton();
    RefreshCounterText();
    // Null for a pack got from a shop tile, which keeps the page from packing its strip; the buy
    // button above is disabled either way.
    IKTPackPageDownloads* page = _isDownloadButton ? nullptr : PackPage(world());
    // A size of one means nothing was waiting or running, so this pack starts now. Otherwise it
    // waits until CompleteHead reaches it, even while a failed head waits for Retry.
    if (queue_.size() == 1) {
        if (page) page->StartPacking(KTConstants::DOWNLOADING_IN_BACKGROUNND);
        SetCameraState(true);
        SetPlayCollider();
        StartHead();
    } else if (page) {
        page->StartPacking(KTConstants::INAPP_ADDED_IN_QUEUE);
    }
    // The tile's mark holds for one pack only; left set, it would also silence the page for the
    // next pack bought there.
    _isDownloadButton = false;
}

bool KTStoreKitHandler::IsSubcategoryInDownloadQueue(std::string_view packId) const {
    for (const auto& id : queue_)
        if (id == packId) return true;
    return false;
}

void KTStoreKitHandler::SavePlayer() {
    GameDirector* hub = GameDirector::Instance(world());
    KTNetworkPlugin::KTNetworkController* network = hub ? hub->Network() : nullptr;
    platform::backend::ParseClient* backend = network ? network->Backend() : nullptr;
    if (!backend || !hub->UserModel) return;
    platform::backend::ParseUser player = backend->CurrentUser();
    if (!player.IsValid()) return;
    // The pack list's two copies as the list wrote them: the player's own column, and the state
    // row, which the backend client saves first because the player points to it.
    const KTDataModel::KTUserStateModel& state = hub->UserModel->UserStateModel();
    if (const auto& row = state.CurrentPlayer()) {
        if (auto text = row->Text(KTPlayerRows::kStateJsonColumn))
            player.Set(KTPlayerRows::kStateJsonColumn, *text);
    }
    // Only a state row that already has an id can be pointed to; without one, just the player's
    // own column is saved.
    if (const auto& stateRow = state.UserState(); stateRow && !stateRow->ObjectId().empty()) {
        auto saved = platform::backend::ParseObject::CreateWithoutData(KTPlayerRows::kUserStateClass,
                                                                       stateRow->ObjectId());
        if (auto text = stateRow->Text(KTPlayerRows::kPurchaseStateColumn))
            saved.Set(KTPlayerRows::kPurchaseStateColumn, *text);
        player.Set(KTPlayerRows::kUserStateColumn, saved);
    }
    startRoutine(&KTStoreKitHandler::WatchPlayerSave, backend->Save(player));
}

engine::Routine KTStoreKitHandler::WatchPlayerSave(platform::backend::Task<void> save) {
    // Nothing waits for the save; only its failure is told.
    while (!save.IsDone()) co_await nextFrame();
    if (save.IsFaulted() || save.IsCancelled()) {
        // A cancelled save is reported with a fixed word; the error's message is read only for a
        // faulted one.
        const std::string message = save.IsCancelled() ? std::string("cancelled") : save.Error().message;
        spdlog::warn("download queue: the player's pack list was not saved: {}", message);
        KTAmplitude::KTParseSaveAsyncFailedEvent(world(), kUserSavePlace, message);
    }
}

// --- The head. ---

void KTStoreKitHandler::StartHead() {
    // Starts the first attempt at a pack as well as automatic restarts and Retry, so everything
    // belonging to one attempt is reset here. downloadTries is left alone, since it has to count
    // across restarts.
    if (queue_.empty()) return;
    SetShown(playButton, false);
    SetShown(retryButton, false);
    SetShown(cancelButton, true);
    if (GameDirector* hub = GameDirector::Instance(world())) hub->IsInAppPurchase = true;
    KeepScreenAwake(true);
    _isImagesDownloaded = _isThumbsDownloaded = _isImagesError = _isThumbnailsError = false;
    diskFullWhileDownloading_ = false;
    isDownloadingPack = true;
    imageDownloadProgress = thumbnailDownloadProgress = kQueuedProgress;
    // Outdates the previous attempt: a TrackProgress still holding the old number ends at its next
    // check.
    ++attempt_;
    subCatModel = FindPack(queue_.front());
    // The catalogue's record is preferred; the one the pack was got with stands in when the
    // catalogue is absent or no longer lists the id.
    if (!subCatModel) subCatModel = queuedRecords_.front();
    // Set before the poll starts, because TrackProgress ends as soon as it finds any state but
    // Downloading.
    state_ = State::Downloading;
    RefreshCounterText();
    SetShown(progressBar, true);
    if (KTSubcategoryProgress* slider = progressSlider.get(); slider && IsOverlayShown())
        slider->StartProgress(subCatModel, this);
    FetchArchives();
    poll_ = startRoutine(&KTStoreKitHandler::TrackProgress, attempt_);
}

engine::Routine KTStoreKitHandler::TrackProgress(std::uint64_t attempt) {
    // Combined progress at the previous poll, which decides whether a failure came early. An
    // attempt that fails before its first reading counts as 0.
    float last = 0;
    for (;;) {
        // A later start, a cancel or a stop has taken over.
        if (attempt != attempt_ || state_ != State::Downloading) co_return;
        const bool failed = _isImagesError || _isThumbnailsError;
        // One failed archive is enough to end the attempt; the other is not waited for but
        // cancelled below.
        if ((_isImagesDownloaded && _isThumbsDownloaded) || failed) {
            if (GameDirector* hub = GameDirector::Instance(world())) hub->IsInAppPurchase = false;
            if (failed) {
                KTIOSWrapper::CancelDownloading(world());
                CancelHttp();
                const auto next =
                    shop::download::DecideAfterArchiveError(last, downloadTries, diskFullWhileDownloading_,
                                                            kRestartBelowProgress, kMaxAutomaticRestarts);
                if (next == shop::download::AfterArchiveError::Restart) {
                    // After a first early failure downloadTries goes from 0 to 1 and the log says
                    // attempt 2 of 5. StartHead then starts a poll of its own, and this one ends
                    // at the co_return below.
                    ++downloadTries;
                    spdlog::info("download queue: pack {} failed at {:.2f}; attempt {} of {}", queue_.front(),
                                 last, downloadTries + 1, kMaxAutomaticRestarts + 1);
                    StartHead();
                } else {
                    // Cleared so that a Retry by the player gets the full number of automatic
                    // restarts again.
                    downloadTries = 0;
                    EnterFailureState();
                    if (diskFullWhileDownloading_) ShowDiskFullPopup();
                }
            } else {
                SetShown(blockingView, true);
                downloadTries = 0;
                // Leaving Downloading before the delayed call marks the fetch as over; the short
                // delay comes after the blocking view is switched on.
                state_ = State::Unpacking;
                invoke(&KTStoreKitHandler::UnZipPack, kUnzipDelaySeconds);
            }
            co_return;
        }
        const float p = shop::download::CombinedProgress(imageDownloadProgress, thumbnailDownloadProgress);
        last = p;
        // From 0.98 up the records keep their last lower value, so a pack that is received but not
        // yet unpacked does not look finished. The reading is still kept in last.
        if (p < kMaxShownProgress)
            ForEachRecord(queue_.front(),
                          [&](KTDataModel::KTSubCategoryModel& record) { record.SetProgress(p); });
        co_await seconds(kPollSeconds);
    }
}

void KTStoreKitHandler::EnterFailureState() {
    // The queue is left whole here, so Retry can start the same head again until the countdown
    // below drops everything.
    state_ = State::Failed;
    SetShown(playButton, false);
    SetShown(cancelButton, false);
    SetShown(retryButton, true);
    // Retry must be usable, whatever the blocking view covers.
    SetShown(blockingView, false);
    if (engine::Text* text = _downloadText.get())
        text->setText(std::string(shop::download::kDownloadFailure));
    // Clears an earlier countdown first, so that one stop at most is pending and its 25 seconds
    // run from this failure.
    cancelInvoke(&KTStoreKitHandler::StopDownloading);
    invoke(&KTStoreKitHandler::StopDownloading, kStopAfterFailureSeconds);
}

void KTStoreKitHandler::CompleteHead() {
    if (queue_.empty()) {
        SetShown(blockingView, false);
        return;
    }
    // Has to be kept before StartHead below, which puts the next pack in subCatModel.
    downloadedSubcatModel = subCatModel;
    ++downloadCount;
    RefreshCounterText();
    // Done before the pops: the id is passed as a view into the queue's front, and the queued
    // record must still be there for ForEachRecord to reach it.
    SetPackState(queue_.front(), false, kDoneProgress);
    queue_.pop_front();
    queuedRecords_.pop_front();
    if (!queue_.empty()) {
        StartHead();
    } else {
        state_ = State::Complete;
        SetShown(progressBar, false);
        // The counters span a whole run of packs, finished ones included, and go back to their
        // starting values only when the queue runs empty.
        packCount = 0;
        downloadCount = 1;
        SetShown(playButton, true);
        SetShown(cancelButton, false);
    }
    SetShown(blockingView, false);
}

void KTStoreKitHandler::RetryButtonClicked() {
    if (state_ != State::Failed || queue_.empty()) return;
    // Without this, the countdown begun at the failure would drop the queue in the middle of the
    // new attempt.
    cancelInvoke(&KTStoreKitHandler::StopDownloading);
    RefreshCounterText();
    SetShown(retryButton, false);
    StartHead();
}

// Drops the whole queue, not just the head. It is reached from the countdown after a failure and
// from ConfirmedCancel.
void KTStoreKitHandler::StopDownloading() {
    cancelInvoke(&KTStoreKitHandler::StopDownloading);
    // An unpack may already be scheduled when the player cancels; it must not run once the queue
    // is gone.
    cancelInvoke(&KTStoreKitHandler::UnZipPack);
    stopRoutine(&KTStoreKitHandler::TrackProgress);
    CancelHttp();
    // Whatever of the stopped attempt still answers counts for nothing.
    ++attempt_;
    SetShown(playButton, false);
    SetShown(retryButton, false);
    SetShown(blockingView, false);
    // Packs the player cancelled are marked -1, those dropped after a failure 0. The flag is read
    // before it is cleared below, so the next stop starts without it.
    const float progress = cancelDownloading ? kCancelledProgress : kClearedProgress;
    // Must run before the deques are cleared, since ForEachRecord also visits the queued records.
    for (const auto& id : queue_) SetPackState(id, false, progress);
    cancelDownloading = false;
    queue_.clear();
    queuedRecords_.clear();
    packCount = 0;
    if (GameDirector* hub = GameDirector::Instance(world())) hub->IsInAppPurchase = false;
    state_ = State::Idle;
    // Comes last, as the overlay is reset only once nothing is left to download.
    ResetProgressBar();
}

void KTStoreKitHandler::ConfirmedCancel() {
    if (KTMyCollectionMenu* collection = Collection()) {
        if (collection->myCollectionPanel && collection->myCollectionPanel->activeInHierarchy())
            collection->EnableCollectionScroll();
    }
    // StopDownloading cancels the HTTP fetches only, so the native downloader is told here.
    KTIOSWrapper::CancelDownloading(world());
    stopRoutine(&KTStoreKitHandler::TrackProgress);
    // StopDownloading does not touch this count; left over, it would cost the next pack some of
    // its automatic restarts.
    downloadTries = 0;
    StopDownloading();
}

void KTStoreKitHandler::RefreshCounterText() {
    if (engine::Text* text = _downloadText.get())
        text->setText(shop::download::CounterText(packCount, downloadCount));
}

KTStoreKitHandler::Pack KTStoreKitHandler::FindPack(std::string_view packId) const {
    GameDirector* hub = GameDirector::Instance(world());
    // Null until the catalogue is there; StartHead then falls back on the queued record.
    if (!hub || !hub->MetaDataModel) return nullptr;
    return hub->MetaDataModel->GetSubcategoryWithId(packId);
}

void KTStoreKitHandler::SetPackState(std::string_view packId, bool inProgress, float progress) {
    ForEachRecord(packId, [&](KTDataModel::KTSubCategoryModel& record) {
        record.SetIsDownloadinginProgress(inProgress);
        record.SetProgress(progress);
    });
}

void KTStoreKitHandler::ForEachRecord(std::string_view packId,
                                      const std::function<void(KTDataModel::KTSubCategoryModel&)>& change) {
    // One record can be visited several times, as it may stand in a category, in the flat list and
    // in the queue. A change must therefore give the same result when repeated, as setting a value
    // does and adding to one would not.
    auto visit = [&](const Pack& record) {
        if (record && record->SubCatId() == packId) change(*record);
    };
    // A pack listed under two categories has a record in each; all of them show the same state.
    if (GameDirector* hub = GameDirector::Instance(world()); hub && hub->MetaDataModel) {
        for (auto& category : hub->MetaDataModel->_categoryArray)
            for (auto& record : category.GetSubcategoryModels()) visit(record);
        for (auto& record : hub->MetaDataModel->_subCategoryModelList) visit(record);
    }
    // Reaches records the catalogue does not hold, and is the only source when there is no
    // catalogue. The change must not alter the queue while this loop runs.
    for (const auto& record : queuedRecords_) visit(record);
}
