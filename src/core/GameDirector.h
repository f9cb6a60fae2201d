#pragma once
// GameDirector: the hub. One component that lives from the first frame to the end of the run and
// that every screen reaches through GameDirector::Instance. It is responsible for the models of
// the run (catalogue, player, puzzle states), the puzzle hand-off the menus write and the puzzle
// reads, the navigation marks screens leave for one another, the server clock and the day marks,
// the device class and the sound settings, and the few game-wide operations that belong to no one
// screen. The services that share its object (sound, backend client, saved state, recommendations
// and the rest) are fetched from that object.
//
// The run's table of settings (KTConstants), its remote configuration and what the game was
// handed (KTRunContext) are held here, so a new World starts from the settings again.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "platform/DateTime.h"

class KTConfigurationModel;
class KTConstants;
class SoundFxManager;
class IKTGameStateStore;
class IKTRecommendations;
class GamePlayManager;
struct KTRunContext;

namespace engine {
class World;
}
namespace play {
class KTPuzzleStatesModel;
}
namespace platform {
class PrefStore;
}
namespace KTDataModel {
class KTImageModel;
class KTMetaDataModel;
struct KTNewPackModel;
class KTSubCategoryModel;
class KTUserModel;
}  // namespace KTDataModel
namespace KTNetworkPlugin {
class KTNetworkController;
}

// The hub's sound switches and volumes.
struct GameSettings {
    bool sfxEnabled = true;
    bool musicEnabled = true;
    float sfxVolume = 1;
    float musicVolume = 1;
};

class GameDirector : public engine::Component {
  public:
    // The platform word: the analytics property "Platform" and the catalogue request's
    // "plateform"; the rate-us action compares it with "IOS".
    static constexpr std::string_view kDeviceType = "Android";
    static constexpr std::string_view kIOS = "IOS";
    // Screens with a smaller diagonal are phones.
    static constexpr double kPhoneDiagonalInches = 6.5;
    static constexpr float kHeartbeatRetrySeconds = 10;
    static constexpr float kClockTickSeconds = 1;
    // Announcements offered at once, at most.
    static constexpr std::size_t kMaxOfferPacks = 2;

    using Timer = engine::Event<bool>;

    // `context` must outlive the run.
    explicit GameDirector(const KTRunContext& context);
    ~GameDirector() override;

    // The registered hub; else the first in the open scenes; none before any exists.
    static GameDirector* Instance(engine::World& world);

    // --- What the run was handed, and its tables. ---
    const KTRunContext& Context() const { return context_; }
    KTConstants& Constants() { return *constants_; }
    KTConfigurationModel& Configuration() { return *configuration_; }
    platform::PrefStore& Preferences() const;

    // --- Services on the hub's object; none when missing. ---
    SoundFxManager* soundManager();
    void setSoundManager(SoundFxManager* manager);
    KTNetworkPlugin::KTNetworkController* Network();
    IKTGameStateStore* GameStateManager();
    IKTRecommendations* Recommendations();
    // Any other component of the hub's object, by type.
    template <class T>
    T* Service() {
        return object().get<T>();
    }

    // --- Catalogue, player and progress. ---
    std::shared_ptr<KTDataModel::KTMetaDataModel> MetaDataModel;
    // None when offline without a remembered player.
    std::shared_ptr<KTDataModel::KTUserModel> UserModel;
    std::shared_ptr<play::KTPuzzleStatesModel> puzzleStates;
    // The running puzzle's controller: set by the puzzle when its scene starts, cleared by every
    // transit scene.
    engine::Handle<GamePlayManager> gamePlayManager;

    // --- Puzzle hand-off. ---
    std::string currentPuzzleID;
    std::string puzzleImagePath;
    std::string puzzleImageName;
    std::string puzzleImageSubcatName;
    std::string puzzleImageParsePath;
    std::shared_ptr<KTDataModel::KTSubCategoryModel> currentSubcategory;
    std::shared_ptr<KTDataModel::KTImageModel> currentImage;
    int puzzleType = 0;  // a play::KTPuzzleType: x42
    bool rotationEnabled = true;
    bool timerEnabled = false;
    bool shadowsSupported = true;
    bool isResumeGame = false;
    engine::TexturePtr referenceImage;
    bool DebugEnabled = false;

    // --- Navigation marks. ---
    bool isGamePlayed = false;
    bool isCameFromGame = false;
    bool IsCameFromStore = false;
    bool cameFromNotification = false;
    std::string subcategoryIdFromPush;
    std::string SubcategoryTaped;
    bool IsSubcategoryTaped = false;
    bool isBackButtonEnabled = true;
    bool canLoadStore = false;
    bool loadStoreImages = false;
    bool loadFeaturedPacksImages = false;
    std::string recommendationBanner;

    // --- Clock and day marks. ---
    platform::DateTime CurrentDate;
    int day = 0;
    int month = 0;
    int year = 0;
    bool isServerTimeFetched = false;
    bool heartbeatCallCompleted = false;
    bool isDateChanged = false;
    bool isNewThumbnailDownloaded = false;
    // Raised once a second of real time while the server time is known and no heartbeat is
    // pending; true on the first tick after the clock starts or restarts.
    Timer TimerTick;
    bool refreshTimer = false;
    bool timerRunning = false;
    bool firstRun = true;
    int PremiumImageIndex = 0;

    // --- New-pack announcements: none until first built, at most two. ---
    std::optional<std::vector<KTDataModel::KTNewPackModel>> offerPacks;
    bool isOfferPackAvailable = false;
    bool isFirstPopupShown = false;

    // --- Device and settings. ---
    std::string DEVICE_TYPE;  // empty until the first frame
    int LastRandomNumber = -1;
    bool isPhone = false;
    GameSettings gameSettings;
    bool IsFacebookConnect = false;
    // A pack download runs: no heartbeat on resume, no reminders on pause.
    bool IsInAppPurchase = false;
    bool wasRandom = false;

    // Raised as the menu is left for a puzzle, before the popups are forgotten: the download
    // overlay hides itself.
    engine::Event<> leavingMenu;

    // --- Game-wide operations. ---
    void SaveGameState();
    // Only "Puzzle of the Day" and "Premium Pack": drops their progress and saves.
    void RemoveSubcategoryFromGameState(std::string_view subcatName);
    void RunPuzzleScene();
    void LoadSceneWithPackId(std::string_view packId);
    bool IsDevicePhone() const;
    void RateUs();
    std::optional<std::string> GetUserGroup() const;
    bool IsFeatureRandomPuzzleForAdForGroupEnabled(std::string_view groupId) const;
    bool IsFeatureRandomForAdForCurrentUserEnabled() const;
    bool IsFeatureRandomPuzzleForAdEnabled() const;
    void StartStopWatch();
    void EndStopWatch();
    bool IsHDDevice() const;

    // --- Clock, heartbeat retry and day marks. ---
    void CheckNetworkConnectivity();
    void PoolNetworkConnectivity();
    void SetIsDateChanged();
    void SetIsThumbnailDownload();
    void DetIsDateChangedAfterDownloadingImage();
    void DetIsDateChangedAfterDownloadingThumbnail();
    void SetOfferPack();
    void DownloadNewPackThumbnail(const KTDataModel::KTSubCategoryModel& pack);
    // The day marks as stored: the numbers without leading zeros, joined without separators.
    static std::string DayMark(int first, int second, int third);

    // --- Sign-up of a missing player, from the heartbeat once the menu has been shown. ---
    void CreateUser();

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onPause(bool paused) override;
    void onQuit() override;

  private:
    void SavePreferences();
    engine::Routine ClockRoutine();
    engine::Routine FetchNewPackThumbnail(std::string url, std::string packFolder);
    engine::Routine CreateUserRoutine();

    const KTRunContext& context_;
    std::unique_ptr<KTConstants> constants_;
    std::unique_ptr<KTConfigurationModel> configuration_;
    engine::Handle<SoundFxManager> soundManager_;
    double stopWatchStart_ = 0;
    engine::RoutineId signUp_;
    bool isInstance_ = false;
};
