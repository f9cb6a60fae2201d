// The menu's panels through the driver: the back key from every panel to the quit prompt, the
// settings kept across a restart, quick repeated taps that leave nothing stuck, and the home
// screen's Play after a start without a network and after the shop was opened and closed.
#include <gtest/gtest.h>

#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTPopupController.h"
#include "core/KTToggleWidgets.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"
#include "journeys/menus/MenuJourney.h"
#include "menus/FilmStripScrollHandler.h"
#include "menus/HomeScreenAnimationTween.h"
#include "menus/HomeScreenViewController.h"
#include "menus/IKTShopScreens.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/KTSettingScreenController.h"
#include "menus/MenuScreens.h"
#include "platform/PrefStore.h"
#include "scenes/ui/Layout.h"
#include "services/SoundFxManager.h"
#include "shop/ShopViewControllerUGUI.h"
#include "support/ScreenChecks.h"

namespace journeys {
namespace {

class Panels : public MenuJourney {
  protected:
    bool Calm() {
        KTMainMenuHudController* host = PopupHost();
        KTMyCollectionMenu* collection = Collection();
        return host && collection && host->isAnimComplete && !host->transparentBG->activeSelf() &&
               !collection->isDifficultyPanelShown && !host->difficultyPanel && !host->inProgressPanel;
    }
    HomeScreenViewController* Home() { return menus::Home(game->world()); }
    ShopViewControllerUGUI* Shop() {
        engine::Object* panel = menus::ScreenPanel(game->world(), menus::kShopCanvas, menus::kMainShopPanel);
        return panel ? panel->getInChildren<ShopViewControllerUGUI>(true) : nullptr;
    }
    bool ShopShown() { return Shop() && Shop()->object().activeInHierarchy(); }
    // The shop's first page of a version says what is new; the popup takes the back key first.
    void AnswerWhatsNew() {
        game->wait(0.6);
        KTPopupController* popups = KTPopupController::Instance(game->world());
        if (!popups || !popups->Current()) return;
        ASSERT_NO_FATAL_FAILURE(Press("Button - OK"));
        game->wait(0.6);
    }
    // The shop front has slid in and built its page.
    bool ShopBuilt() {
        ShopViewControllerUGUI* shop = Shop();
        return shop && ShopShown() && shop->isCreated && !shop->isAnimating &&
               !engine::isTweening(*shop->object().parent());
    }
    bool HomeShown() { return Home() && Home()->HomePanel()->activeInHierarchy(); }
};

TEST_F(Panels, TheBackKeyClosesOnePanelAPressDownToTheQuitPrompt) {
    ASSERT_NO_FATAL_FAILURE(StartOnDefaultDay());
    ASSERT_NO_FATAL_FAILURE(PlayFromHome());
    KTMainMenuHudController* host = PopupHost();
    // The difficulty popup, then the profile, then the zoomed picture: each goes on one press.
    ASSERT_NO_FATAL_FAILURE(TapCentredPicture());
    ASSERT_TRUE(WaitFor([&] { return host->difficultyPanel && host->isAnimComplete; }));
    game->back();
    ASSERT_TRUE(WaitFor([&] { return Calm(); }));
    EXPECT_TRUE(Collection()->myCollectionPanel->activeInHierarchy()) << "one press, one panel";
    ASSERT_NO_FATAL_FAILURE(Press("Button - Profile"));
    ASSERT_TRUE(WaitFor([&] { return host->isAnimComplete; }));
    EXPECT_TRUE(Shown("Puzzles completed"));
    game->back();
    ASSERT_TRUE(WaitFor([&] { return Calm() && !host->profileView->activeSelf(); }));
    game->wait(0.2);
    ASSERT_NO_FATAL_FAILURE(Press("Button - Zoom"));
    ASSERT_TRUE(WaitFor([&] { return Collection()->zoomPanel->activeInHierarchy(); }));
    game->back();
    ASSERT_TRUE(WaitFor([&] { return !Collection()->zoomPanel->activeInHierarchy(); }));
    EXPECT_TRUE(Collection()->myCollectionPanel->activeInHierarchy());
    // The collection screen is left for the shop and the shop for home, where the settings close
    // on a press.
    game->back();
    ASSERT_TRUE(
        WaitFor([&] { return ShopBuilt() && !Collection()->myCollectionPanel->activeInHierarchy(); }));
    ASSERT_NO_FATAL_FAILURE(AnswerWhatsNew());
    game->back();
    ASSERT_TRUE(WaitFor([&] { return HomeShown() && !ShopShown(); }));
    ASSERT_NO_FATAL_FAILURE(Press("Button - Settings"));
    ASSERT_TRUE(WaitFor([&] { return host->settingMenu->activeSelf() && host->isAnimComplete; }));
    game->back();
    ASSERT_TRUE(WaitFor([&] { return !host->settingMenu->activeSelf() && host->isAnimComplete; }));
    // Home: the quit prompt, which a second press answers No, and Yes quits.
    game->back();
    ASSERT_TRUE(WaitFor([&] { return Shown("Are you sure you want to quit the game?"); }, 3));
    game->back();
    // The answer comes once the prompt has slid away.
    ASSERT_TRUE(WaitFor([&] { return !Collection()->isQuitGamePopup; }, 3));
    EXPECT_FALSE(Shown("Are you sure you want to quit the game?"));
    EXPECT_FALSE(game->ended());
    game->back();
    game->wait(0.5);  // the prompt has come up
    ASSERT_NO_FATAL_FAILURE(Press("YES"));
    EXPECT_TRUE(WaitFor([&] { return game->ended(); }, 3));
}

TEST_F(Panels, TheSoundSwitchesAreKeptAcrossARestart) {
    ASSERT_NO_FATAL_FAILURE(StartOnDefaultDay());
    EXPECT_TRUE(Hub()->gameSettings.musicEnabled) << "a first start has both on";
    ASSERT_NO_FATAL_FAILURE(Press("Button - Settings"));
    ASSERT_TRUE(WaitFor([&] { return PopupHost()->isAnimComplete; }));
    ASSERT_TRUE(game->world().find(SoundFxManager::kMusicObjectName));
    ASSERT_NO_FATAL_FAILURE(Press("Toggle - Music"));
    ASSERT_NO_FATAL_FAILURE(Press("Toggle - Sound Effects"));
    game->wait(0.1);
    EXPECT_FALSE(Hub()->gameSettings.musicEnabled);
    EXPECT_FALSE(Hub()->gameSettings.sfxEnabled);
    EXPECT_EQ(game->world().find(SoundFxManager::kMusicObjectName), nullptr) << "the music stops at once";
    Close();
    ASSERT_NO_FATAL_FAILURE(StartOnDefaultDay());
    EXPECT_FALSE(Hub()->gameSettings.musicEnabled);
    EXPECT_FALSE(Hub()->gameSettings.sfxEnabled);
    EXPECT_EQ(Hub()->Preferences().GetInt("musicState", 1), 0);
    EXPECT_EQ(Hub()->Preferences().GetInt("SFXState", 1), 0);
    EXPECT_EQ(game->world().find(SoundFxManager::kMusicObjectName), nullptr) << "no menu music either";
    auto* settings = PopupHost()->settingMenu->get<KTSettingScreenController>();
    ASSERT_TRUE(settings && settings->musicButton);
    EXPECT_FALSE(settings->musicButton->ToggleValue);
    EXPECT_FALSE(settings->soundButton->ToggleValue);
}

TEST_F(Panels, QuickRepeatedTapsLeaveNoPanelStuck) {
    ASSERT_NO_FATAL_FAILURE(StartOnDefaultDay());
    ASSERT_TRUE(WaitFor([&] { return Shown("Button - Play"); }, 6));
    game->wait(1);  // the buttons have come up
    const glm::vec2 play = testing_support::CentreOf(*game, "Button - Play");
    for (int i = 0; i < 3; ++i) game->tap(play);
    ASSERT_TRUE(StripSettled());
    ASSERT_TRUE(WaitFor([&] { return !HomeShown(); }));

    // The picture twice, then the popup's close twice and the dimmed background twice.
    ASSERT_NO_FATAL_FAILURE(TapCentredPicture());
    ASSERT_NO_FATAL_FAILURE(TapCentredPicture());
    ASSERT_TRUE(WaitFor([&] { return PopupHost()->isAnimComplete; }));
    EXPECT_TRUE(PopupHost()->difficultyPanel);
    const glm::vec2 close = testing_support::CentreOf(*game, "Button - Close");
    game->tap(close);
    game->tap(close);
    game->tap({20, 20});
    game->tap({20, 20});
    ASSERT_TRUE(WaitFor([&] { return Calm(); }));
    // The profile, and the Back under its dimmed background at once: only the profile opens.
    const glm::vec2 back = testing_support::CentreOf(*game, "Button - Back");
    game->tap(testing_support::CentreOf(*game, "Button - Profile"));
    game->tap(back);
    ASSERT_TRUE(WaitFor([&] { return PopupHost()->isAnimComplete; }));
    EXPECT_TRUE(Collection()->myCollectionPanel->activeInHierarchy());
    game->back();
    ASSERT_TRUE(WaitFor([&] { return Calm() && !PopupHost()->profileView->activeSelf(); }));
    // Back twice: the shop once; its Back then home; Play again finds the strip filled.
    game->tap(back);
    game->tap(back);
    ASSERT_TRUE(
        WaitFor([&] { return ShopBuilt() && !Collection()->myCollectionPanel->activeInHierarchy(); }));
    ASSERT_NO_FATAL_FAILURE(AnswerWhatsNew());
    ASSERT_NO_FATAL_FAILURE(Press("Button - Back"));
    ASSERT_TRUE(WaitFor([&] { return HomeShown() && !ShopShown(); }));
    game->wait(3);
    game->tap(testing_support::CentreOf(*game, "Button - Play"));
    ASSERT_TRUE(StripSettled());
    EXPECT_TRUE(Calm());
    EXPECT_TRUE(Hub()->isBackButtonEnabled);
}

// The shop's part as the menus need it: a front page that slides in over home and, on its back
// button, away again while home comes back.
class TestShop : public engine::Component, public IKTShopScreen {
  public:
    int built = 0;
    void CreateObjects() override { ++built; }
    void EnablePremiumView() override {}
    void ReturnFromCollection() override {}
    void ReturnFromPackPage() override {}
    void BackButtonPressed() override { Close(); }
    void ReloadStore() override {}
    void Close() {
        engine::Object* panel = object().parent();
        if (HomeScreenViewController* home = menus::Home(world())) home->ShopClosed();
        engine::tween(*panel).moveLocal({0, menus::kScreenWaitY, 0}, 0.5f).then(this, &TestShop::Closed);
    }
    void Closed() {
        object().parent()->setActive(false);
        HomeScreenViewController* home = menus::Home(world());
        if (!home) return;
        if (engine::Object* blocker = home->blocker.get()) blocker->setActive(false);
        if (HomeScreenAnimationTween* slideshow = home->tweenAnimation.get()) {
            slideshow->setEnabled(true);
            slideshow->StartAnimation();
        }
    }
};

TEST_F(Panels, PlayUncoversAFilledStripOfflineAndAfterTheShopWasOpenedAndClosed) {
    ASSERT_NO_FATAL_FAILURE(Start(/*offline=*/true));
    game->world().registerTemplate("Menu - Shop", [](engine::Object& root) {
        ui::Node(root).stretch();
        auto& shop = root.add<TestShop>();
        ui::Button(root, "Close Shop").onTap(shop, &TestShop::Close);
    });
    ASSERT_TRUE(ReachMenu());
    EXPECT_FALSE(Hub()->UserModel) << "a first start without a network has no player";
    ASSERT_NO_FATAL_FAILURE(Press("Button - Shop"));
    ASSERT_TRUE(WaitFor([&] { return !HomeShown(); }));
    ASSERT_NO_FATAL_FAILURE(Press("Button - Close Shop"));
    ASSERT_TRUE(WaitFor([&] { return HomeShown() && !Home()->blocker->activeSelf(); }));
    ASSERT_NO_FATAL_FAILURE(PlayFromHome());
    KTMyCollectionMenu* collection = Collection();
    ASSERT_TRUE(collection->_currentSubcategory);
    EXPECT_TRUE(collection->_currentSubcategory->IsLocal());
    EXPECT_EQ(Strip()->imagesArray.size(), collection->_currentSubcategory->GetImageModels().size());
    EXPECT_FALSE(CentredTitle().empty());
}

}  // namespace
}  // namespace journeys
