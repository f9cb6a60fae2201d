/*
 * Drives the start as a chain of numbered steps: UpdateLoadingTask picks the next one, RunStep
 * begins it, and the step goes on through NextStep, either at once or later from a network or
 * popup callback. What the steps load is put on the hub (configuration, catalogue, player), where
 * the later steps find it. The first two steps fall back to a stored or built-in text when the
 * backend gives nothing usable, and the player step falls back to the user the backend client
 * remembers.
 */
#include "core/KTLoadingSceneController.h"

#include <algorithm>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "core/KTConstants.h"
#include "core/KTHashedTextCache.h"
#include "core/KTHubServices.h"
#include "core/KTPlayerRows.h"
#include "core/KTPopupController.h"
#include "core/KTResources.h"
#include "core/KTRunContext.h"
#include "engine/draw/Text.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "services/SoundFxManager.h"
#include "services/device/KTIOSWrapper.h"

namespace {
constexpr std::string_view kBuiltInConfiguration = "gameConfig";
constexpr std::string_view kBuiltInCatalogue = "metaData";
constexpr std::string_view kConfigurationColumn = "configuration";
}  // namespace

KTLoadingSceneController::KTLoadingSceneController() = default;
KTLoadingSceneController::~KTLoadingSceneController() = default;

// Built on first use, because the folder and the preferences come from the hub, which is known
// only after start() has set it. The cache keeps references to both, so the run context's objects
// must outlive this component.
KTHashedTextCache& KTLoadingSceneController::ConfigurationCache() {
    if (!configurationCache_) {
        const KTRunContext& context = director->Context();
        configurationCache_ = std::make_unique<KTHashedTextCache>(*context.dataDir, *context.preferences,
                                                                  KTHashedTextCache::kConfigurations);
    }
    return *configurationCache_;
}

KTHashedTextCache& KTLoadingSceneController::CatalogueCache() {
    if (!catalogueCache_) {
        const KTRunContext& context = director->Context();
        catalogueCache_ = std::make_unique<KTHashedTextCache>(*context.dataDir, *context.preferences,
                                                              KTHashedTextCache::kMetaData);
    }
    return *catalogueCache_;
}

// Without a hub no step runs at all, since each of them reads its services and leaves its results
// there.
void KTLoadingSceneController::start() {
    director = engine::Handle<GameDirector>(GameDirector::Instance(world()));
    if (!director) {
        spdlog::error("loading: no hub in the first scene; the start cannot go on");
        return;
    }
    UpdateLoadingTask();
    if (engine::Text* label = buildVersion.get()) label->setText(std::string(KTConstants::KT_VERSION));
}

float KTLoadingSceneController::Progress() const {
    // The cast keeps the division from being a whole-number one: while step 2 runs this gives 2 /
    // 4 = 0.5, and while the assets unpack 0.75. It reaches 1 when AssetRoutine sets the count to
    // kStepCount.
    return std::clamp(static_cast<float>(stepsDone_) / kStepCount, 0.0f, 1.0f);
}

void KTLoadingSceneController::UpdateLoadingTask() {
    int step = _lodingStep;
    // Moved on before the step runs, because a step may call NextStep before it returns. Offline,
    // step 1 loads the local catalogue and asks for the next step from inside RunStep; with the
    // counter still at 1 it would start itself again.
    _lodingStep = step + 1;
    stepsDone_ = std::min(step, kStepCount);
    RunStep(std::min(step, kStepCount - 1));
}

void KTLoadingSceneController::NextStep() {
    UpdateLoadingTask();
}

// Each branch must lead to exactly one NextStep, here or in a callback: none would leave the start
// hanging, and two would skip ahead while a step is still at work. The last step is the exception,
// as its routine loads the menu scene itself.
void KTLoadingSceneController::RunStep(int step) {
    KTNetworkPlugin::KTNetworkController* network = director->Network();
    switch (step) {
        case 0:
            if (network) {
                network->GameConfigRequest(*this);
            } else {
                // With no network controller no callback would come, so the failure path is taken
                // directly; it loads the local configuration and ends the step.
                GameConfigRequestFailure();
            }
            break;
        case 1:
            if (IKTRecommendations* recommendations = director->Recommendations())
                recommendations->InitRecommendations();
            if (network) network->Heartbeat();
            if (network && network->isConnected) {
                CheckLocalMetaData();
            } else {
                LoadLocalCatalogue();
                NextStep();
            }
            break;
        case 2:
            // A connection alone is not enough here: the player step also needs the backend
            // client.
            if (network && network->isConnected && network->Backend()) {
                LoadUserState();
            } else {
                LoadOfflinePlayer();
                NextStep();
            }
            break;
        default: {
            // The native storage downloader gets the storage credentials before any pack is got.
            const KTConstants& constants = director->Constants();
            KTIOSWrapper::InitAmazonSDK(world(), constants.AWS_SECRET_ACCESS_KEY, constants.AWS_ACCESS_KEY_ID,
                                        constants.BUCKET);
            LoadAssets();
            break;
        }
    }
}

// ---- Step 0: the remote configuration ----

void KTLoadingSceneController::GameConfigRequestSuccess(const platform::backend::ParseObject& row) {
    KTConfigurationModel& configuration = director->Configuration();
    auto text = row.GetString(kConfigurationColumn);
    // A row without the column and a text that does not read both end up as one failed status, so
    // the fallback below covers the two cases.
    platform::Status read = text ? configuration.PopulateConfigurations(*text, ConfigurationCache())
                                 : platform::Status(text.error());
    if (!read) {
        // A row whose configuration does not read is a failed fetch: the stored copy serves and
        // the version marks stay as they are.
        spdlog::error("loading: the configuration row does not read ({}); using the stored copy",
                      read.message());
        LoadLocalConfiguration();
        NextStep();
        return;
    }
    platform::PrefStore& prefs = director->Preferences();
    // With nothing saved yet, the fetched version is compared with STORE_VERSION_LOCAL, so a first
    // start asks for store images only if the configuration names a different version.
    std::string storeVersion = prefs.GetString(KTConstants::STORE_VERSION, KTConstants::STORE_VERSION_LOCAL);
    if (storeVersion != configuration._storeVersion) {
        director->loadStoreImages = true;
        prefs.SetString(KTConstants::STORE_VERSION, configuration._storeVersion);
        if (auto saved = prefs.Save(); !saved)
            spdlog::error("loading: could not save {}: {}", prefs.FileName(), saved.message());
    }
    // Only compared, not saved here: the flag is raised at every such start for as long as the
    // saved version differs.
    if (prefs.GetString(KTConstants::FEATURED_PACKS_VERSION) != configuration._featuredPacksVersion) {
        director->loadFeaturedPacksImages = true;
    }
    CheckForUpdate();
}

void KTLoadingSceneController::GameConfigRequestFailure() {
    LoadLocalConfiguration();
    NextStep();
}

void KTLoadingSceneController::LoadLocalConfiguration() {
    const KTResources* resources = director->Context().resources;
    // The built-in text is handed over as a function, which gives an empty string when there are
    // no resources.
    director->Configuration().PopulateConfigurations(ConfigurationCache(), [resources] {
        return resources ? resources->Text(kBuiltInConfiguration) : std::string();
    });
}

// Either ends step 0 at once or leaves it open until the player answers the popup. For example,
// with build 10 and an offered build 12, a force version of 11 shows the popup without a close
// button, while a force version of 9 lets the player close it and go on.
void KTLoadingSceneController::CheckForUpdate() {
    const KTConfigurationModel& configuration = director->Configuration();
    if (!configuration._isShowUpdatePopup ||
        KTConstants::KT_BUILD_VERSION >= configuration._buildVersionAndroid) {
        NextStep();
        return;
    }
    KTPopupController* popups = KTPopupController::Instance(world());
    if (!popups) {
        spdlog::error("loading: no popup queue to offer the update with");
        NextStep();
        return;
    }
    // Set before the popup is shown, since OKButtonPressed tells the update offer from other
    // popups by this flag.
    _isUpdatePopup = true;
    // Below the oldest build that may skip it, the update is forced: no close button.
    bool optional = KTConstants::KT_BUILD_VERSION >= configuration.forceUpdateVersionAndroid;
    popups->ShowSingleButtonPopup(*this, KTConstants::UPDATE_GAME, KTConstants::HURRAY_TITLE,
                                  KTConstants::UPDATE_TEXT, optional, true, false);
}

void KTLoadingSceneController::OKButtonPressed() {
    if (SoundFxManager* sound = director->soundManager()) sound->PlayGeneralSound();
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
    // The flag stays set and NextStep is not called: accepting the update ends in the store and
    // not in the menu.
    if (!_isUpdatePopup) return;
    const KTRunContext& context = director->Context();
    const std::string& link = director->Configuration()._storeLink;
    if (context.links) {
        if (auto opened = context.links->Open(link); !opened)
            spdlog::warn("update: the store link \"{}\" was not opened: {}", link, opened.message());
    }
    // Quits even when the link could not be opened.
    if (context.quit) context.quit();
}

void KTLoadingSceneController::CloseButtonPressed() {
    if (SoundFxManager* sound = director->soundManager()) sound->PlayGeneralSound();
    // Cleared before NextStep, so that WaitingForUpdateAnswer no longer holds once the start moves
    // on.
    _isUpdatePopup = false;
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
    NextStep();
}

void KTLoadingSceneController::CancelButtonPressed() {
    CloseButtonPressed();
}

// ---- Step 1: the catalogue ----

void KTLoadingSceneController::LoadLocalCatalogue() {
    const KTResources* resources = director->Context().resources;
    director->MetaDataModel =
        std::make_shared<KTDataModel::KTMetaDataModel>(KTDataModel::KTMetaDataModel::FromLocal(
            CatalogueCache(),
            [resources] { return resources ? resources->Text(kBuiltInCatalogue) : std::string(); },
            director->IsHDDevice()));
}

// Uses the stored catalogue if it is current and reads, and otherwise asks the backend for it. The
// request at the end relies on a network controller being there, which RunStep checks before
// calling.
void KTLoadingSceneController::CheckLocalMetaData() {
    // Kept in a member because MetaDataRequestSuccess saves it as the version mark when the answer
    // arrives.
    metaVersion = director->Configuration()._metaDataVersionAndroid;
    platform::PrefStore& prefs = director->Preferences();
    // Both marks must match: after a game update the catalogue is fetched anew even if its version
    // is unchanged.
    if (prefs.GetInt(KTConstants::LAST_BUILD_VERSION) == KTConstants::KT_BUILD_VERSION &&
        prefs.GetString(KTConstants::META_DATA_VERSION) == metaVersion) {
        if (auto cached = CatalogueCache().Read()) {
            auto catalogue = KTDataModel::KTMetaDataModel::FromText(*cached, director->IsHDDevice());
            if (catalogue) {
                director->MetaDataModel =
                    std::make_shared<KTDataModel::KTMetaDataModel>(std::move(catalogue).value());
                NextStep();
                return;
            }
            spdlog::error("loading: the stored catalogue does not read ({}); fetching it",
                          catalogue.message());
        }
    }
    if (tipsController) tipsController->ShowTip();
    director->Network()->MetaDataRequest(*this);
}

void KTLoadingSceneController::MetaDataRequestSuccess(const std::string& metaText) {
    // Stored as the new copy only once it has read as a catalogue.
    auto catalogue =
        KTDataModel::KTMetaDataModel::FromFetchedText(metaText, CatalogueCache(), director->IsHDDevice());
    if (!catalogue) {
        MetaDataRequestFailure();
        return;
    }
    // The marks are written only after the text has read as a catalogue. A failed fetch leaves the
    // old ones, so a version that differed still differs at the next start and is asked for again.
    platform::PrefStore& prefs = director->Preferences();
    prefs.SetString(KTConstants::META_DATA_VERSION, metaVersion);
    prefs.SetInt(KTConstants::LAST_BUILD_VERSION, KTConstants::KT_BUILD_VERSION);
    if (auto saved = prefs.Save(); !saved)
        spdlog::error("loading: could not save {}: {}", prefs.FileName(), saved.message());
    director->MetaDataModel = std::make_shared<KTDataModel::KTMetaDataModel>(std::move(catalogue).value());
    NextStep();
}

void KTLoadingSceneController::MetaDataRequestFailure() {
    LoadLocalCatalogue();
    NextStep();
}

// ---- Step 2 without a network ----

void KTLoadingSceneController::LoadOfflinePlayer() {
    // Network and backend may each be null, as RunStep also comes here when one of them is
    // lacking.
    KTNetworkPlugin::KTNetworkController* network = director->Network();
    platform::backend::ParseClient* backend = network ? network->Backend() : nullptr;
    platform::backend::ParseUser remembered =
        backend ? backend->CurrentUser() : platform::backend::ParseUser();
    if (remembered.IsValid()) {
        // The same row feeds both the player and the player's state, so the two are built from one
        // set of values.
        auto row = KTPlayerRows::PlayerRow(remembered);
        auto player = std::make_shared<KTDataModel::KTUserModel>(row);
        player->SetUserStateModel(
            KTDataModel::KTUserStateModel::FromStateJson(KTPlayerRows::StateJson(remembered), row));
        director->UserModel = std::move(player);
    } else {
        // A null model stands for a start without a player; the step still completes.
        director->UserModel = nullptr;
    }
    // Comes after UserModel is set on either branch, so the recommendations find this start's
    // player, or none, on the hub.
    if (IKTRecommendations* recommendations = director->Recommendations())
        recommendations->UpdateRecommendationsOnStart();
}
