/*
 * Turns an opened push notification into a screen showing its pack. Each frame the client's opened
 * notifications go to HandleNotificationOpened, which stores the pack id and chooses a route by
 * the screen now showing. Before the home screen has shown, the hub takes the id; on a known menu
 * screen the pack opens at once; during a puzzle a dialog is shown and WasPushOnGamePlay is set.
 * That flag carries the request over the scene change: a later menu load runs AfterMenuStarted and
 * then Close, which open the pack if the collection screen is up.
 */
#include "services/device/PushBehaviour.h"

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/Debug.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTPopupController.h"
#include "core/KTRegistry.h"
#include "core/NavigationHelper.h"
#include "engine/core/World.h"
#include "platform/desktop/PushClient.h"
#include "services/KTAmplitude.h"
#include "services/device/IKTPushRoutes.h"

using KTDataModel::KTSubCategoryModel;

namespace {

// Null stands both for metadata not yet there and for an unknown id. The shared pointer a caller
// holds keeps the pack alive while the screens use it by reference.
std::shared_ptr<KTSubCategoryModel> FindPack(GameDirector& director, std::string_view id) {
    return director.MetaDataModel ? director.MetaDataModel->GetSubcategoryWithId(id) : nullptr;
}

}  // namespace

PushBehaviour* PushBehaviour::Instance(engine::World& world) {
    return KTFindInstance<PushBehaviour>(world);
}

void PushBehaviour::awake() {
    KTClaimOnlyInstance(*this);
}

void PushBehaviour::onEnable() {
    world().sceneLoaded.subscribe(this, &PushBehaviour::OnSceneLoaded);
}

void PushBehaviour::onDisable() {
    // Pairs with onEnable, so a disabled component hears of no scene loads.
    world().sceneLoaded.unsubscribe(this, &PushBehaviour::OnSceneLoaded);
}

void PushBehaviour::start() {
    GameDirector* director = GameDirector::Instance(world());
    if (client_ && director) {
        client_->Initialise(director->Constants().PUSH_APPLICATION_ID,
                            director->Constants().PUSH_SENDER_PROJECT_NO);
        client_->SetLogLevel(platform::desktop::PushClient::LogLevel::Verbose,
                             platform::desktop::PushClient::LogLevel::None);
    }
    if (PushTesting && director) director->LoadSceneWithPackId(kTestPackId);
}

void PushBehaviour::update() {
    if (!client_) return;
    for (const platform::Json& data : client_->TakeOpened()) HandleNotificationOpened(data);
}

void PushBehaviour::HandleNotificationOpened(const platform::Json& additionalData) {
    if (!additionalData.is_object()) return;
    const auto value = additionalData.find(kPackIdKey);
    // The type is tested before the text is read, so a number under the key is ignored just as an
    // empty id is.
    if (value == additionalData.end() || !value->is_string() || value->get<std::string>().empty()) return;
    Debug::Log("~~~HandleNotificationOpened");
    packId = value->get<std::string>();

    GameDirector* director = GameDirector::Instance(world());
    if (!director) return;
    NavigationHelper* screens = NavigationHelper::Instance(world());
    // Before the menu has come up, the home screen opens the pack when it shows.
    if (!screens || !screens->HomeShowed) {
        director->LoadSceneWithPackId(packId);
        return;
    }
    // Set before any screen is asked to act, because the pack page takes its pack from here and
    // not from an argument.
    director->subcategoryIdFromPush = packId;
    const auto pack = FindPack(*director, packId);
    if (!pack) return;

    if (screens->IsGamePlay()) {
        WasPushOnGamePlay = true;
        auto* game = world().findObjectOfType<IKTPushGameRoutes>();
        // The puzzle's part knows whether its pause menu is open: the probe's pause test looks for
        // a menu button that the puzzle hides while its menu is open.
        if (game) game->CloseGameMenu();
        if (game) game->HidePreview();
        // A popup that waits for an answer is answered first, as the back key would.
        if (KTPopupController* popups = KTPopupController::Instance(world())) popups->BackButtonPressed();
        if (game) {
            game->ShowNewPackDialog();
        } else {
            Debug::Log("~~~ no in-game menu takes the pack deep link");
        }
        return;
    }
    // The tests run in order and the first match wins, so at most one of the four is true; on any
    // other screen the notification opens nothing.
    const bool home = screens->IsHomeScreen();
    const bool packPage = !home && screens->IsCollection();
    const bool collection = !home && !packPage && screens->IsMyCollection();
    const bool shop = !home && !packPage && !collection && screens->IsMainShop();
    if (!home && !packPage && !collection && !shop) return;
    auto* menu = world().findObjectOfType<IKTPushMenuRoutes>();
    if (!menu) {
        Debug::Log("~~~ no menu screen takes the pack deep link");
        return;
    }
    if (home) {
        director->cameFromNotification = false;
        director->IsCameFromStore = false;
        menu->ShowPackFromHomeScreen(*pack);
        KTAmplitude::PushNotificationPackSelected(world(), pack->SubCatName());
        return;
    }
    ClosePopups(*menu);
    if (packPage) {
        // The page changes its pack; no event, as it is no new opening.
        menu->ChangePackOnPackPage();
        return;
    }
    if (collection) {
        menu->CloseZoomedPicture();
        menu->LeaveCollectionScreen();
    }
    // Reached from the shop, and from the collection once that screen has been left.
    ShowPackPage(*menu, *pack);
}

void PushBehaviour::ClosePopups(IKTPushMenuRoutes& menu) {
    if (menu.IsProfilePanelUp()) {
        menu.CloseProfilePanel();
        // While this flag is set KTQuitGameScript skips the reminders, so it is cleared along with
        // the panel.
        if (GameDirector* director = GameDirector::Instance(world())) director->IsFacebookConnect = false;
    }
    menu.CloseAllPopups();
}

void PushBehaviour::ShowPackPage(IKTPushMenuRoutes& menu, const KTSubCategoryModel& pack) {
    if (GameDirector* director = GameDirector::Instance(world())) {
        director->cameFromNotification = false;
        director->IsCameFromStore = false;
    }
    menu.ShowPackPage(pack);
    KTAmplitude::PushNotificationPackSelected(world(), pack.SubCatName());
}

void PushBehaviour::OnSceneLoaded(engine::Scene& scene, engine::LoadMode /*mode*/) {
    if (scene.name() != KTConstants::MENU_SCENE || !WasPushOnGamePlay) return;
    // The menu's screens choose what shows in their first frame, so that is when to look.
    stopRoutine(&PushBehaviour::AfterMenuStarted);
    // The stop above leaves a single routine waiting when the menu loads twice in quick
    // succession.
    startRoutine(&PushBehaviour::AfterMenuStarted);
}

engine::Routine PushBehaviour::AfterMenuStarted() {
    co_await nextFrame();
    if (!WasPushOnGamePlay) co_return;
    NavigationHelper* screens = NavigationHelper::Instance(world());
    // Not back on the collection screen: the pack waits for a menu load that shows it.
    if (!screens || !screens->IsMyCollection()) co_return;
    // Cleared before the pack opens, so a later menu load does not open it again.
    WasPushOnGamePlay = false;
    if (auto* menu = world().findObjectOfType<IKTPushMenuRoutes>()) menu->CloseAllPopups();
    invoke(&PushBehaviour::Close, kCloseDelaySeconds);
}

void PushBehaviour::Close() {
    GameDirector* director = GameDirector::Instance(world());
    if (!director) return;
    // The id is read now, not when the puzzle was left, so a notification opened in between
    // decides which pack shows.
    const auto pack = FindPack(*director, packId);
    if (!pack) return;
    auto* menu = world().findObjectOfType<IKTPushMenuRoutes>();
    if (!menu) return;
    menu->LeaveCollectionScreen();
    ShowPackPage(*menu, *pack);
}
