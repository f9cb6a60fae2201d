/*
 * Carries the hub through the run: awake settles whether this copy is the registered one, and
 * start, for that copy alone, reads the sound switches, measures the device and starts the clock
 * routine. Services are looked up on the hub's own object and may be missing, so the operations
 * here test for none first. RunPuzzleScene clears the win flag that SaveGameState later consults.
 */
#include "core/GameDirector.h"

#include <cmath>

#include "catalogue/KTImageModel.h"
#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTUserModel.h"
#include "core/KTConfigurationModel.h"
#include "core/KTConstants.h"
#include "core/KTHubServices.h"
#include "core/KTPopupController.h"
#include "core/KTRegistry.h"
#include "core/KTRunContext.h"
#include "core/UtilityShared.h"
#include "engine/core/World.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "services/KTAmplitude.h"
#include "services/SoundFxManager.h"

namespace {

// The two packs whose saved progress is dropped when their picture is fetched anew.
constexpr std::string_view kDailyPackName = "Puzzle of the Day";
constexpr std::string_view kPremiumPackName = "Premium Pack";
// Display names of generated players: this word, then four digits, the last one the group.
constexpr std::string_view kPlayerWord = "Player";

}  // namespace

GameDirector::GameDirector(const KTRunContext& context)
    : context_(context),
      constants_(std::make_unique<KTConstants>(context.services)),
      configuration_(std::make_unique<KTConfigurationModel>()) {}

// Defined here because the header only forward-declares KTConstants and KTConfigurationModel, and
// unique_ptr needs their full types to delete them.
GameDirector::~GameDirector() = default;

GameDirector* GameDirector::Instance(engine::World& world) {
    return KTFindInstance<GameDirector>(world);
}

platform::PrefStore& GameDirector::Preferences() const {
    return *context_.preferences;
}

void GameDirector::awake() {
    // The hub of the first scene stays; a later scene's copy goes with its whole object, and the
    // services on it.
    isInstance_ = KTClaimOnlyInstance(*this);
}

// The lookup repeats on each call until it finds a manager; one given through setSoundManager is
// used without any lookup.
SoundFxManager* GameDirector::soundManager() {
    if (!soundManager_) soundManager_ = engine::Handle<SoundFxManager>(object().get<SoundFxManager>());
    return soundManager_.get();
}

void GameDirector::setSoundManager(SoundFxManager* manager) {
    soundManager_ = engine::Handle<SoundFxManager>(manager);
}

KTNetworkPlugin::KTNetworkController* GameDirector::Network() {
    return object().get<KTNetworkPlugin::KTNetworkController>();
}

IKTGameStateStore* GameDirector::GameStateManager() {
    return object().get<IKTGameStateStore>();
}

IKTRecommendations* GameDirector::Recommendations() {
    return object().get<IKTRecommendations>();
}

void GameDirector::start() {
    if (!isInstance_) return;
    DEVICE_TYPE = std::string(kDeviceType);
    isPhone = IsDevicePhone();
    platform::PrefStore& prefs = Preferences();
    // A missing key counts as 1, so sound starts switched on; a stored value other than 1 reads as
    // off.
    gameSettings.musicEnabled = prefs.GetInt(KTConstants::MUSIC_STATE, 1) == 1;
    gameSettings.sfxEnabled = prefs.GetInt(KTConstants::SFX_STATE, 1) == 1;
    KTAmplitude::GameLaunchedEvent(world());
    refreshTimer = true;
    startRoutine(&GameDirector::ClockRoutine);
    timerRunning = true;
}

bool GameDirector::IsDevicePhone() const {
    const engine::ScreenInfo& screen = world().screen();
    // Without a known density there is no size in inches, and the division would fail, so the
    // screen counts as no phone. Example: 1080 x 1920 at 400 dpi is 2.7 x 4.8 inches, a diagonal
    // of about 5.5, under 6.5 and so a phone.
    if (screen.dpi <= 0) return false;
    double w = screen.width / static_cast<double>(screen.dpi);
    double h = screen.height / static_cast<double>(screen.dpi);
    return std::sqrt(w * w + h * h) < kPhoneDiagonalInches;
}

bool GameDirector::IsHDDevice() const {
    return Utility::IsHDDevice(isPhone, world().screen().width);
}

void GameDirector::SaveGameState() {
    IKTGameStateStore* store = GameStateManager();
    // A puzzle with a progress record saves its board too; without one, a win still saves the
    // puzzle states. The error branch is reached with no store, or with neither record nor win.
    if (store && store->HasProgressRecord(currentPuzzleID)) {
        store->SaveBoardAndPuzzleStates(currentPuzzleID);
    } else if (store && constants_->IS_WON) {
        store->SavePuzzleStates();
    } else {
        spdlog::error("null game state");
    }
}

void GameDirector::RemoveSubcategoryFromGameState(std::string_view subcatName) {
    if (subcatName != kDailyPackName && subcatName != kPremiumPackName) return;
    IKTGameStateStore* store = GameStateManager();
    if (!store) {
        spdlog::error("hub: no saved state to drop {} from", subcatName);
        return;
    }
    store->RemovePack(subcatName);
    store->SavePuzzleStates();
}

void GameDirector::RunPuzzleScene() {
    // Cleared before the scene loads, or SaveGameState could take an earlier win for one in the
    // new puzzle.
    constants_->IS_WON = false;
    isCameFromGame = true;
    leavingMenu.raise();
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->ClearQueue();
    world().loadScene(KTConstants::EMPTY_SCENE);
}

// Loads nothing itself: it leaves the pack id and a mark for a screen to act on.
void GameDirector::LoadSceneWithPackId(std::string_view packId) {
    subcategoryIdFromPush = std::string(packId);
    cameFromNotification = true;
}

void GameDirector::RateUs() {
    KTAmplitude::RateusTapEvent(world());
    if (SoundFxManager* sound = soundManager()) sound->PlayGeneralSound();
    // The tap is already reported and the sound played, so both happen even when no link is
    // opened.
    if (DEVICE_TYPE == kIOS || !context_.links) return;
    const std::string& link = configuration_->_storeLink;
    if (auto opened = context_.links->Open(link); !opened) {
        spdlog::warn("rate us: the store link \"{}\" was not opened: {}", link, opened.message());
    }
}

// The group is the name's last character: "Player0427" gives "7". The word may stand anywhere in
// the name, and a name without it has no group.
std::optional<std::string> GameDirector::GetUserGroup() const {
    if (!UserModel) return std::nullopt;
    const std::optional<std::string>& name = UserModel->DisplayName();
    if (!name || name->find(kPlayerWord) == std::string::npos || name->empty()) return std::nullopt;
    return name->substr(name->size() - 1);
}

// A substring test: group "7" is found in "1,3,7" and in "37" alike.
bool GameDirector::IsFeatureRandomPuzzleForAdForGroupEnabled(std::string_view groupId) const {
    return configuration_->_featureRandomPuzzleForAdTesting.find(groupId) != std::string::npos;
}

// Leaves the general switch below out of account; a caller that needs both must ask both.
bool GameDirector::IsFeatureRandomForAdForCurrentUserEnabled() const {
    std::optional<std::string> group = GetUserGroup();
    return group && IsFeatureRandomPuzzleForAdForGroupEnabled(*group);
}

bool GameDirector::IsFeatureRandomPuzzleForAdEnabled() const {
    return configuration_->_featureRandomPuzzleForAdEnabled;
}

void GameDirector::StartStopWatch() {
    stopWatchStart_ = world().time().realtime;
}

// The start mark stays, so a second call measures from the same start. The cast drops the
// fraction: 1234.5 ms logs as 1234.
void GameDirector::EndStopWatch() {
    double ms = (world().time().realtime - stopWatchStart_) * 1000.0;
    spdlog::info("Time Elapsed : {}", static_cast<long long>(ms));
}
