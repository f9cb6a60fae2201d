#pragma once
// KTStoreKitHandler: the pack download queue and its overlay, one component for the whole run on
// an object that survives scene loads (named "KTStoreKitHandler", so the native downloader's
// replies find it). Getting a pack adds it to the player's pack list and to the queue; the queue
// fetches the head's two archives at once (through the native downloader, or by plain HTTP when
// told so), follows their progress, unpacks both aside and moves them into the pack folder only
// when both are whole, and goes on with the next. A head that fails early is restarted a few
// times, then offered for Retry for 25 s before the queue is dropped; the player can cancel it.
//
// Every record of a pack (a pack listed under two categories has two) gets the same state.
// Replies are counted only for the attempt that is running: a reply of an attempt that was
// cancelled or restarted is ignored.
//
// Its duties are spread over source files: the queue (KTStoreKitHandler.cpp), the archives'
// fetch, replies and unpacking (KTStoreKitHandlerFetch.cpp), the overlay and its popups
// (KTStoreKitHandlerOverlay.cpp).
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/IKTPopupViewDelegate.h"
#include "core/UtilityStorage.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "menus/IKTShopScreens.h"
#include "platform/HttpClient.h"
#include "platform/Result.h"
#include "platform/backend/ParseTask.h"
#include "shop/download/SubcategoryDownloadProgressDelegate.h"

namespace engine {
class Object;
class Text;
class Transform;
class World;
}  // namespace engine
namespace KTDataModel {
class KTSubCategoryModel;
}
class KTMyCollectionMenu;
class KTSubcategoryProgress;

class KTStoreKitHandler : public engine::Component,
                          public KTNetworkPlugin::IKTPopupViewDelegate,
                          public SubcategoryDownloadProgressDelegate,
                          public IKTDownloadOverlay {
  public:
    using Pack = std::shared_ptr<KTDataModel::KTSubCategoryModel>;

    static constexpr std::string_view kObjectName = "KTStoreKitHandler";
    // The queue's states, as the overlay shows them.
    enum class State { Idle, Downloading, Unpacking, Failed, Complete };

    static constexpr float kPollSeconds = 0.5f;
    static constexpr float kUnzipDelaySeconds = 0.1f;
    static constexpr float kStopAfterFailureSeconds = 25;
    // A head that fails at or below this much of its progress is restarted automatically...
    static constexpr float kRestartBelowProgress = 0.1f;
    // ... this many times (five attempts in all).
    static constexpr int kMaxAutomaticRestarts = 4;
    // While downloading, a pack's Progress stays below this; it jumps to 100 when done.
    static constexpr float kMaxShownProgress = 0.98f;
    static constexpr float kQueuedProgress = 0.01f;
    static constexpr float kHttpProgress = 0.03f;
    static constexpr float kDoneProgress = 100;
    static constexpr float kCancelledProgress = -1;
    static constexpr float kClearedProgress = 0;
    // The overlay's bar: its anchored y while shown and while hidden.
    static constexpr float kShownY = 0;
    static constexpr float kHiddenY = -200;
    // Where the two archives are received in the pack folder, and where they are unpacked.
    static constexpr std::string_view kImagesArchive = "temp.zip";
    static constexpr std::string_view kThumbsArchive = "temp1.zip";
    static constexpr std::string_view kUnpackFolder = Utility::kPackUnpackFolder;

    // How an archive is unpacked into a folder: the app data folder's zip extraction, unless a
    // test hands in a disk of its own.
    using Extract = std::function<platform::Status(const std::filesystem::path& archive,
                                                   const std::filesystem::path& target)>;
    Extract extractArchive;

    // The run's one queue; none once it has gone.
    static KTStoreKitHandler* Instance(engine::World& world);

    // --- The overlay's objects, placed by its layout. ---
    engine::Handle<engine::Object> _camera;  // the overlay's root
    engine::Handle<engine::Object> anchor;   // the bar that slides in and out
    engine::Handle<engine::Object> progressBar;
    engine::Handle<KTSubcategoryProgress> progressSlider;
    engine::Handle<engine::Text> _downloadText;
    engine::Handle<engine::Object> playButton;
    engine::Handle<engine::Object> retryButton;
    engine::Handle<engine::Object> cancelButton;
    engine::Handle<engine::Object> blockingView;
    engine::Handle<engine::Object> _downloadBlocker;

    // --- The queue. ---
    // Gets a pack: into the player's pack list and onto the queue. A pack got twice is queued
    // twice.
    void RewardFreePack(Pack pack);
    bool IsSubcategoryInDownloadQueue(std::string_view packId) const;
    Pack GetDownloadedSubcatModel() const { return downloadedSubcatModel; }
    // The pack at the head of the queue, downloading or failed; none before the first start.
    const Pack& HeadPack() const { return subCatModel; }
    // Archives come through the native downloader (true, the default) or by plain HTTP (the
    // settings' development choice).
    bool GetIsDevice() const { return _isDevice; }
    // Set by a shop tile just before it gets a pack: the pack page does not pack its strip.
    void SetIsDownloadButton(bool isDownloadButton) { _isDownloadButton = isDownloadButton; }
    State CurrentState() const { return state_; }
    std::size_t QueueLength() const { return queue_.size(); }
    int PackCount() const { return packCount; }
    int DownloadCount() const { return downloadCount; }
    int DownloadTries() const { return downloadTries; }
    bool IsDownloadingPack() const { return isDownloadingPack; }
    float ImageDownloadProgress() const { return imageDownloadProgress; }
    float ThumbnailDownloadProgress() const { return thumbnailDownloadProgress; }

    // --- The native downloader's replies, by name. ---
    void DownloadImagesComplete(std::string text);
    void DownloadThumbsComplete(std::string text);
    void UpdateImageProgress(std::string text);
    void UpdateThumbProgress(std::string text);
    void LogDownloadingError(std::string text);

    // --- Delayed calls by name. ---
    void UnZipPack();
    void StopDownloading();

    // --- The overlay. ---
    void SetCameraState(bool shown);
    bool IsOverlayShown() const;
    // Only once nothing is left to download: hides and clears the overlay.
    void ResetProgressBar();
    // A puzzle starts, or the shop is left by its back button: the overlay hides; the queue goes on.
    void HideProgressBarOnSceneChange() override;
    // The home screen starts or opens the shop: the overlay shows again while a download is open.
    void ShowProgressBarOnSceneChange() override;
    void SetDownloadBlocker(bool active) override;
    // The shop opens one of the player's packs: when it is the one that completed last, the
    // overlay is done with.
    void SubcategorySelected(const Pack& pack);
    void SetPlayCollider();
    void EnableShopButtons();
    void PlayButtonClicked();
    void RetryButtonClicked();
    void CancelButtonClicked();

    // --- Popup answers (the cancel confirmation and the disk-full popup). ---
    void OKButtonPressed() override;
    void CloseButtonPressed() override;
    void CancelButtonPressed() override;

    // The overlay's own slider needs no answer.
    void OnDownloadComplete(int /*isDownloadSuccess*/) override {}

  protected:
    void awake() override;
    void onPause(bool paused) override;
    void onDestroy() override;

  private:
    // The queue.
    void StartHead();
    engine::Routine TrackProgress(std::uint64_t attempt);
    void EnterFailureState();
    void CompleteHead();
    void ConfirmedCancel();
    void RefreshCounterText();
    void SetPackState(std::string_view packId, bool inProgress, float progress);
    void ForEachRecord(std::string_view packId,
                       const std::function<void(KTDataModel::KTSubCategoryModel&)>& change);
    Pack FindPack(std::string_view packId) const;

    // The archives.
    void FetchArchives();
    engine::Routine FetchByHttp(bool images, std::string key, std::string file, std::uint64_t attempt);
    void ArchiveEnded(bool images, std::string_view text);
    std::string ArchiveKey(bool images) const;
    // Unpacks both archives aside and moves them into place; the error otherwise.
    struct UnpackOutcome {
        bool ok = false;
        bool diskFull = false;
        std::string message;
    };
    UnpackOutcome UnpackAside();
    void ShowDiskFullPopup();

    // The overlay.
    KTMyCollectionMenu* Collection();
    engine::Object* PopupBackground();
    void ShowPopupBackground(bool shown);
    void SetShown(const engine::Handle<engine::Object>& object, bool shown);
    // Answers the popup on screen; says which of the two it was.
    enum class Popup { CancelConfirmation, DiskFull };
    Popup AnswerPopup();
    void CancelHttp();
    void SavePlayer();
    engine::Routine WatchPlayerSave(platform::backend::Task<void> save);
    void OnLeavingMenu();
    // The screen stays awake from each start of a head until the overlay is reset.
    void KeepScreenAwake(bool awake);

    // Pack ids, the head first, and beside each the record it was got with.
    std::deque<std::string> queue_;
    std::deque<Pack> queuedRecords_;
    // The popups shown, in the order they will be answered.
    std::deque<Popup> popups_;
    int packCount = 0;
    int downloadCount = 1;
    Pack subCatModel;
    Pack downloadedSubcatModel;
    bool _isImagesDownloaded = false;
    bool _isThumbsDownloaded = false;
    bool _isImagesError = false;
    bool _isThumbnailsError = false;
    bool diskFullWhileDownloading_ = false;
    float imageDownloadProgress = kQueuedProgress;
    float thumbnailDownloadProgress = kQueuedProgress;
    int downloadTries = 0;
    bool cancelDownloading = false;
    bool isDownloadingPack = false;
    bool _isDevice = true;
    bool _isDownloadButton = false;
    State state_ = State::Idle;
    // Each start of a head is a new attempt; replies and fetches of an older one count for nothing.
    std::uint64_t attempt_ = 0;
    engine::RoutineId poll_;
    platform::HttpHandle httpImages_;
    platform::HttpHandle httpThumbs_;
    engine::Handle<KTMyCollectionMenu> collection_;
    engine::Handle<engine::Object> bgTrans_;
    bool isInstance_ = false;
    bool screenKeptAwake_ = false;
};
