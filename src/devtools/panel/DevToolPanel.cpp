// The developer panel's operations of DevTool: the opening code, filling the panel, and one
// operation per button.
#include <spdlog/spdlog.h>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTServerMigration.h"
#include "catalogue/KTUserModel.h"
#include "catalogue/ParseConnection.h"
#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "core/KTConstants.h"
#include "core/KTLoadingSceneController.h"
#include "core/KTRunContext.h"
#include "core/KTToggleWidgets.h"
#include "devtools/DevTool.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/InputField.h"
#include "menus/KTMainMenuHudController.h"
#include "platform/PrefStore.h"
#include "services/SoundFxManager.h"
#include "shop/ShopServices.h"
#include "shop/download/ImageDownloadScript.h"

namespace {

constexpr std::string_view kFunctionsPath = "functions/";
constexpr std::string_view kFreshCatalogueVersion = "1";

// A handle that leads to no widget is skipped, here and in SetInput, so the operations below can
// fill every field without checking that the panel has it.
void SetText(const engine::Handle<engine::Text>& text, std::string_view value) {
    if (engine::Text* t = text.get()) t->setText(std::string(value));
}

void SetInput(const engine::Handle<engine::InputField>& input, std::string_view value) {
    if (engine::InputField* field = input.get()) field->setText(value);
}

// A missing field reads as empty text, the same as a field left blank.
std::string InputText(const engine::Handle<engine::InputField>& input) {
    const engine::InputField* field = input.get();
    return field ? field->text() : std::string();
}

// Cuts every "functions/" out of the address, so one ending in "/parse/functions/" becomes
// "/parse/". Each round makes the text shorter, so the loop ends.
std::string WithoutFunctions(std::string address) {
    for (auto at = address.find(kFunctionsPath); at != std::string::npos; at = address.find(kFunctionsPath))
        address.erase(at, kFunctionsPath.size());
    return address;
}

// Null when the hub, its network controller or the client is missing, so callers have one pointer
// to test.
platform::backend::ParseClient* BackendOf(GameDirector* hub) {
    KTNetworkPlugin::KTNetworkController* network = hub ? hub->Network() : nullptr;
    return network ? network->Backend() : nullptr;
}

}  // namespace

// Until the first tap, the quiet time is measured from here.
void DevTool::start() {
    lastClickTime_ = world().time().time;
}

// Every tap moves lastClickTime_ on, so the limit is on the pause after the latest tap and not on
// the length of the whole code. A longer pause empties the buffer and the code has to be begun
// again.
void DevTool::update() {
    if (world().time().time > lastClickTime_ + kOpenCombinationResetSeconds) currentCombination_.clear();
}

// Adds one letter to the taps so far and opens the panel when they end in the code. With the code
// "lrl", the taps r, l, r, l make "rlrl", which is cut to "lrl" and matches.
void DevTool::DevButtonClick(bool left) {
    lastClickTime_ = world().time().time;
    spdlog::info("~~~ Left? {}", left ? "True" : "False");
    currentCombination_ += left ? 'l' : 'r';
    spdlog::info("~~~ currentCombination {}", currentCombination_);
    // Only the last taps count: a stray tap before the code does not spoil it. The buffer is kept
    // no longer than the code, as nothing before that can matter.
    if (currentCombination_.size() > openCombination_.size())
        currentCombination_.erase(0, currentCombination_.size() - openCombination_.size());
    // Any text ends with an empty one, so without the first test an empty code would open the
    // panel at any tap.
    if (!openCombination_.empty() && currentCombination_.ends_with(openCombination_)) ShowDevPanel(true);
}

// Shown means x is exactly 0 and the object is active; PanelShown tests for just these two, so
// they must change together.
void DevTool::ShowDevPanel(bool state) {
    engine::Object* panel = DevPanel.get();
    if (!panel) return;
    // Only x is changed, so the panel keeps the height and depth it was laid out with.
    glm::vec3 at = panel->transform().localPosition();
    at.x = state ? 0 : initialPos;
    panel->transform().setLocalPosition(at);
    // Hidden, it is off screen and also asleep, so it costs no frame and takes no touch.
    panel->setActive(state);
    // Filled anew at every opening, so the fields show the present values and text typed earlier
    // but not applied is replaced.
    if (state) {
        FillFields();
        CheckDelivery();
    }
}

// Starts one test download, of the first pack tile that qualifies, to show whether pictures can be
// fetched from the delivery address. When no pack qualifies, nothing is downloaded.
void DevTool::CheckDelivery() {
    ImageDownloadScript* check = deliveryCheck.get();
    GameDirector* hub = GameDirector::Instance(world());
    if (!check || !hub || !hub->MetaDataModel) return;
    // The first ordinary pack's tile: the daily and premium packs' tiles change by the day.
    for (const auto& pack : hub->MetaDataModel->_subCategoryModelList) {
        // Skips empty list entries and packs without a tile as well.
        if (!pack || pack->ThumbURL().empty() || pack->IsDailyfreeImage() || pack->IsPremiumPack()) continue;
        // A ThumbURL of "Nature/a" gives "/Nature/a-hd.jpg" on an HD device and "/Nature/a.jpg" on
        // others.
        const std::string tile = "/" + pack->ThumbURL() + (hub->IsHDDevice() ? "-hd.jpg" : ".jpg");
        check->imageURL = shop::DeliveryAddress(world(), *pack, tile);
        check->Download();
        return;
    }
}

bool DevTool::PanelShown() const {
    const engine::Object* panel = DevPanel.get();
    return panel && panel->activeSelf() && panel->transform().localPosition().x == 0;
}

// Copies the game's present values into the panel. Without a hub only the shuffle label and the
// user name are written, the latter as empty.
void DevTool::FillFields() {
    GameDirector* hub = GameDirector::Instance(world());
    if (hub) {
        // A panel opened before the player is known leaves the name fields as they are.
        if (hub->UserModel) {
            const std::string name = hub->UserModel->DisplayName().value_or("");
            SetText(currentUserDisplayNameText, name);
            SetInput(currentUserDisplayNameInput, name);
        }
        const std::string& groups = hub->Configuration()._featureRandomPuzzleForAdTesting;
        SetText(featureRandomPuzzleForAdGroupsText, groups);
        SetInput(featureRandomPuzzleForAdGroupsInput, groups);
    }
    SetText(shuffleButtonText, ShuffleLabel());
    if (hub) {
        const KTConstants& constants = hub->Constants();
        SetInput(awsNewBucketInput, constants.BUCKET);
        // Both address fields come from the one constant: the server field without its
        // "functions/" part, the API field with it.
        SetInput(ParseServerURLInput, WithoutFunctions(constants.KT_DEV_URL));
        SetInput(ParseAPIURLInput, constants.KT_DEV_URL);
        SetInput(ParseAppIdInput, constants.KT_APP_KEY);
        SetInput(ParseAPIKeyInput, constants.KT_REST_API_KEY);
    }
    // Without a client a default user stands in, which is not valid, so the name line is emptied
    // and does not keep an old name.
    platform::backend::ParseClient* backend = BackendOf(hub);
    const platform::backend::ParseUser user =
        backend ? backend->CurrentUser() : platform::backend::ParseUser();
    SetText(CurrentUsername, user.IsValid() ? user.Username() : std::string());
}

// Gives the player the typed name, then reads it back from the model, so the label shows what the
// model holds and not what was typed. The main menu's name is refreshed only if its controller is
// found.
void DevTool::UpdateUserDisplayDev() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub || !hub->UserModel) {
        spdlog::warn("~~~ no player to rename yet");
        return;
    }
    hub->UserModel->SetDisplayName(InputText(currentUserDisplayNameInput));
    SetText(currentUserDisplayNameText, hub->UserModel->DisplayName().value_or(""));
    if (engine::Object* popups = world().find(kPopupCanvas))
        if (auto* hud = popups->get<KTMainMenuHudController>()) hud->UpdateDisplayName();
}

// Changes the groups in the running configuration; nothing is written to the preferences here.
void DevTool::UpdateUserGroupsDev() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    hub->Configuration()._featureRandomPuzzleForAdTesting = InputText(featureRandomPuzzleForAdGroupsInput);
    SetText(featureRandomPuzzleForAdGroupsText, hub->Configuration()._featureRandomPuzzleForAdTesting);
}

void DevTool::FinishPuzzleButtonClick() {
    // The screen waits inactive for the win; a path search from the world sees active objects
    // only, so the search starts at its canvas.
    engine::Object* canvas = world().find(kCompletionCanvas);
    engine::Object* completion = canvas ? canvas->find(kCompletionScreen) : nullptr;
    if (!completion) {
        spdlog::info("~~~ Can't find PuzzleCongratulationScreen");
        return;
    }
    // Only switches the screen on: the puzzle itself is neither looked at nor changed here.
    completion->setActive(true);
}

void DevTool::TestItem17() {
    if (GameDirector* hub = GameDirector::Instance(world()))
        if (SoundFxManager* sound = hub->soundManager()) sound->PlayMusicTest();
}

// Fills the four server fields from a built-in profile and stores nothing; SwitchServerVariables
// does that with whatever the fields then hold. The bucket field is left alone. The number is cast
// without a check, so a button has to pass the value of a real ParseConnectionId.
void DevTool::SetParseTestServer(int number) {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    const auto& profile = hub->Context().backends.At(static_cast<KTNetworkPlugin::ParseConnectionId>(number));
    SetInput(ParseServerURLInput, profile.ServerUrl());
    SetInput(ParseAPIURLInput, profile.APIUrl());
    SetInput(ParseAppIdInput, profile.AppId());
    SetInput(ParseAPIKeyInput, profile.RestAPIKey());
}

// Writes the panel's server values to the preferences for the next start; the running session
// keeps its connection. The client key has no field on the panel, so it is taken from the present
// backends.
void DevTool::SwitchServerVariables() {
    spdlog::info("~~~SwitchServerVariables");
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    // Stored as typed: a wrong address shows at the next start, in its backend requests.
    const KTNetworkPlugin::ParseConnection profile(
        hub->Context().backends.clientKey, InputText(ParseServerURLInput), InputText(ParseAPIURLInput),
        InputText(ParseAppIdInput), InputText(ParseAPIKeyInput));
    platform::PrefStore& prefs = hub->Preferences();
    prefs.SetString(KTServerMigration::kMigrationData, KTNetworkPlugin::ParseConnection::GetJSON(profile));
    prefs.SetString(KTServerMigration::kMigrationS3Address, InputText(awsNewBucketInput));
    // The stored catalogue version no configuration has: the next start downloads the catalogue.
    prefs.SetString(KTConstants::META_DATA_VERSION, kFreshCatalogueVersion);
    // Set last, after the values it stands for are in place.
    prefs.SetInt(KTServerMigration::kServerMigration, 1);
}

// Takes back only the flag: the profile and the bucket address written by SwitchServerVariables
// stay stored.
void DevTool::ResetServerMigration() {
    if (GameDirector* hub = GameDirector::Instance(world()))
        hub->Preferences().SetInt(KTServerMigration::kServerMigration, 0);
}

// Replaces the stored version as SwitchServerVariables does, but leaves the server profile and the
// flag as they are. A failed save is logged and not tried again.
void DevTool::ResetMetaVersion() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    platform::PrefStore& prefs = hub->Preferences();
    prefs.SetString(KTConstants::META_DATA_VERSION, kFreshCatalogueVersion);
    if (auto saved = prefs.Save(); !saved) spdlog::error("~~~ ResetMetaVersion: {}", saved.message());
}

void DevTool::CloseApp() {
    GameDirector* hub = GameDirector::Instance(world());
    // The quit hook may be unset, and then the button does nothing.
    if (hub && hub->Context().quit) hub->Context().quit();
}

void DevTool::ResetP() {
    if (GameDirector* hub = GameDirector::Instance(world())) hub->Preferences().Clear();
}

// The log-out takes several frames, so it runs as a routine and the button's call returns at once.
void DevTool::Logout() {
    startRoutine(&DevTool::LogoutRoutine);
}

// Ends the session, shows the result, logs who is still signed in and stores which user the next
// start should change to. Without a client there is no request to wait for, and the status reads
// as not ended.
engine::Routine DevTool::LogoutRoutine() {
    platform::backend::ParseClient* backend = BackendOf(GameDirector::Instance(world()));
    bool ended = false;
    if (backend) {
        platform::backend::Task<void> loggingOut = backend->LogOut();
        // No time-out: the client's own request ends one way or the other.
        while (!loggingOut.IsDone()) co_await nextFrame();
        // IsDone is true after a failure too; only IsCompleted tells that the log-out went
        // through.
        ended = loggingOut.IsCompleted();
        if (!ended) spdlog::error("~~~ log-out failed");
    }
    SetText(LoggedOutStatus, ended ? kSessionEnded : kSessionNotEnded);
    // Looked up again: the hub may have gone while the log-out ran.
    GameDirector* hub = GameDirector::Instance(world());
    // The client is fetched again along with the hub, as the pointer from before the wait may no
    // longer lead anywhere.
    backend = BackendOf(hub);
    const platform::backend::ParseUser user =
        backend ? backend->CurrentUser() : platform::backend::ParseUser();
    spdlog::info("~~~ Current user is null {}", user.IsValid() ? "False" : "True");
    // Normally skipped after a log-out that worked; the lines inside tell who remained after one
    // that did not.
    if (user.IsValid()) {
        spdlog::info("~~~ Current user is auth {}", user.IsAuthenticated() ? "True" : "False");
        spdlog::info("~~~ Current user id {}", user.ObjectId());
    }
    // Written after a failed log-out too: the next start acts on it all the same.
    const ToggleSpriteSwapUGUI* toggle = ChangeUserToggle.get();
    // With the toggle off or missing an empty text is stored, which also wipes a name left by an
    // earlier log-out.
    const std::string changeTo = toggle && toggle->ToggleValue ? InputText(UsernameInput) : std::string();
    if (hub) hub->Preferences().SetString(KTLoadingSceneController::kChangeUserKey, changeTo);
}
