// The popup host's one gate, the profile with its social log-in and avatars, in the menu scene.
#include <gtest/gtest.h>

#include "catalogue/KTNetworkController.h"
#include "core/KTPopupController.h"
#include "core/KTPopupViewController.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/Button.h"
#include "menus/HomeScreenViewController.h"
#include "menus/KTAvatarHandler.h"
#include "menus/KTMenuPushRoutes.h"
#include "menus/KTProfileViewController.h"
#include "menus/MenuSceneFixture.h"
#include "platform/DataDir.h"

namespace {

using menus_testing::MenuScene;

class PopupHost : public MenuScene {
  protected:
    // Dereferences the host's handle, so call it only after Open() has built the scene.
    KTProfileViewController& Profile() { return *Host().profileViewController.get(); }
};

TEST_F(PopupHost, OnlyOnePopupMovesAtATime) {
    Open();
    KTMainMenuHudController& host = Host();
    host.OnProfileButtonClick();
    // Short enough that the profile is still moving when the settings are asked for. That request
    // is dropped, not queued: a full second later the settings are still hidden.
    game.Seconds(0.1);
    host.OnSettingButtonPressed();
    game.Seconds(1);
    EXPECT_TRUE(host.profileView->activeSelf());
    EXPECT_FALSE(host.settingMenu->activeSelf()) << "the settings asked for while the profile came in";
    // With the profile and then the difficulty popup up, the background closes the profile only.
    EXPECT_TRUE(host.showDifficultyPopup());
    // Lets the difficulty popup finish rising, so that the gate is open when the background is
    // pressed.
    game.Seconds(0.7);
    host.OnBackgroundPressed();
    game.Seconds(0.6);
    EXPECT_FALSE(host.profileView->activeSelf());
    EXPECT_TRUE(host.difficultyPanel);
    EXPECT_TRUE(host.isDifficultyPopupOpen);
    // Everything at once: nothing left up, and the gate open.
    host.CloseAllPopups();
    // Checked with no time run in between: CloseAllPopups() removes things at once instead of
    // playing them out.
    EXPECT_FALSE(host.difficultyPanel);
    EXPECT_FALSE(host.transparentBG->activeSelf());
    EXPECT_TRUE(host.isAnimComplete);
    // A true answer also proves that the gate was left open by the closing above.
    EXPECT_TRUE(host.showInProgressPopup());
    host.NewGameInProgress();
    EXPECT_TRUE(host.inProgressPanel) << "New while it still rises does nothing";
    game.Seconds(0.7);
    // The popup has now come to rest, so the same kind of request that was ignored during the rise
    // is obeyed.
    host.OnBackgroundPressed();
    game.Seconds(0.7);
    EXPECT_FALSE(host.inProgressPanel);
    // The strip under the popup is free to move again once the popup has gone.
    EXPECT_FALSE(Collection().isDifficultyPanelShown);
}

TEST_F(PopupHost, TheDifficultyPopupIsMadeAfreshEachTimeInThePhonesFormOnPhones) {
    Open();
    KTMainMenuHudController& host = Host();
    ASSERT_TRUE(host.showDifficultyPopup());
    game.Seconds(0.7);
    ASSERT_TRUE(host.difficultyPanel);
    EXPECT_EQ(host.difficultyPanel->name(), "Panel - Difficulty");
    host.OnDifficultyPopupClose();
    game.Seconds(0.7);
    // The handle itself is empty: closing destroys the panel and does not merely hide it. The next
    // showing therefore has to build a new one.
    EXPECT_FALSE(host.difficultyPanel);
    // Changed between two showings in the same scene, so the form must be chosen at each showing
    // and not once at the start.
    hub->isPhone = true;
    ASSERT_TRUE(host.showDifficultyPopup());
    EXPECT_EQ(host.difficultyPanel->name(), "Panel - Difficulty Phone");
}

TEST_F(PopupHost, TheSocialLogInAnswersAtOnceAndLeavesNothingWaiting) {
    AddPlayer("Player0551");
    Open();
    KTMainMenuHudController& host = Host();
    host.OnProfileButtonClick();
    game.Seconds(0.5);
    KTPopupController* popups = KTPopupController::Instance(game.world());
    // No backend answered: the player hears of the network.
    Profile().OnFacebookButtonPressed();
    game.Seconds(0.5);
    ASSERT_TRUE(popups->Current());
    EXPECT_EQ(popups->Current()->_popupMessage->text(), KTConstants::NO_INTERNET_CONNECTION);
    // The log-in button stays off while the message is up, so a second log-in cannot be started
    // beneath it. OK turns it back on.
    EXPECT_FALSE(Profile().button->interactable());
    popups->Current()->OKButtonTap();
    game.Seconds(0.7);
    EXPECT_TRUE(Profile().button->interactable());
    // Connected, the log-in is answered with its error at once.
    hub->Network()->isConnected = true;
    Profile().OnFacebookButtonPressed();
    // These three are read before any frame has run, so the answer must have come within the
    // button's own call.
    EXPECT_FALSE(hub->IsFacebookConnect);
    EXPECT_FALSE(Profile()._buttonPressed);
    EXPECT_FALSE(Profile()._activity);
    game.Seconds(0.5);
    ASSERT_TRUE(popups->Current());
    EXPECT_EQ(popups->Current()->_popupTitle->text(), "OH NO!");
    EXPECT_EQ(popups->Current()->_popupMessage->text(), KTFacebookController::kNotAvailable);
    // The default is also 0, so this holds whether the preference was never written or was written
    // as 0; a refused log-in must not leave 1 there.
    EXPECT_EQ(hub->Preferences().GetInt("facebookLogin", 0), 0);
    popups->Current()->OKButtonTap();
    game.Seconds(0.7);
    host.OnBackgroundPressed();
    game.Seconds(0.6);
    EXPECT_FALSE(host.profileView->activeSelf()) << "the background takes taps again";
}

TEST_F(PopupHost, TheProfileShowsThePlayersNameTimesAndPacks) {
    AddPlayer("Anna Louisa Maria Bell");
    hub->UserModel->UserStateModel().SetPurchaseItemInState("PkBirds001", false);
    Open();
    KTProfileViewController& profile = Profile();
    EXPECT_EQ(profile._name->text(), "Anna Louisa Maria Bell");
    // "Anna Louisa" has 11 letters and spaces; adding " Maria" would make 17, over the limit of
    // 14, so the name ends before it.
    EXPECT_EQ(profile._headerName->text(), "Anna Louisa") << "whole words up to 14 letters";
    Host().OnProfileButtonClick();
    game.Seconds(0.5);
    EXPECT_EQ(profile._completedGames->text(), "0");
    EXPECT_EQ(profile._fastestTimeToCompletePuzzle->text(), "--:--:--") << "no completion leaves it as it is";
    EXPECT_EQ(profile._ownedPacks->text(), "1");
    hub->puzzleStates->puzzlesCompleted.push_back({play::KTPuzzleType::x42, "Birds_1", 3725, false});
    // 99999 seconds is slower than 3725, so it adds to the completed games but must not become the
    // fastest time, although it is the later entry.
    hub->puzzleStates->puzzlesCompleted.push_back({play::KTPuzzleType::x72, "Birds_1", 99999, false});
    profile.UpdateStats();
    EXPECT_EQ(profile._completedGames->text(), "2");
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds.
    EXPECT_EQ(profile._fastestTimeToCompletePuzzle->text(), "01:02:05");
    hub->UserModel->SetDisplayName("Bartholomewthegreat");
    // Changing the name in the model does not touch the labels; the host has to be told to write
    // them again.
    Host().UpdateDisplayName();
    // A first word that is itself longer than 14 letters has no space to end at, so it is cut
    // after the 14th.
    EXPECT_EQ(profile._headerName->text(), "Bartholomewthe");
}

TEST_F(PopupHost, TheAvatarShowsTheKeptPhotoAndKeepsNoPhotoThatNeverCame) {
    AddPlayer("Player0551");
    // This scene is given no transport, so a request here fails outright instead of bringing a
    // wrong reply.
    hub->UserModel->SetFBProfilePhoto(std::string("http://photos.invalid/me.png"));
    Open();
    hub->Network()->isConnected = true;
    KTAvatarHandler& avatar = *Profile()._avatarHeader.get();
    avatar.UpdateAvatar();
    game.Seconds(0.5);
    EXPECT_FALSE(game.dir().FileExists(KTAvatarHandler::kPhotoFile)) << "a failed download is no photo";
    EXPECT_FALSE(avatar._image->object().activeSelf()) << "the neutral face stays";
    auto photo = engine::Texture::Create(4, 4, engine::colors::kWhite);
    // Written by hand under the name the handler keeps its photo by, as if an earlier download had
    // succeeded.
    ASSERT_TRUE(photo->savePng(game.dir().Resolve(KTAvatarHandler::kPhotoFile)->string()));
    avatar.UpdateAvatar();
    // No time has run since the call, so a kept photo is shown from disk at once, with no busy
    // mark.
    EXPECT_TRUE(avatar._image->object().activeSelf());
    EXPECT_FALSE(avatar._indicator->activeSelf());
}

TEST_F(PopupHost, AnOpenedNotificationClearsTheMenuOffTheScreen) {
    AddPlayer("Player0551");
    Open();
    auto* routes = game.world().findObjectOfType<IKTPushMenuRoutes>();
    ASSERT_TRUE(routes);
    KTMainMenuHudController& host = Host();
    // Piles up what a notification may find: a pack on show, the profile over it, a log-in under
    // way and a difficulty popup on top.
    Collection().ShowLastPack();
    game.Seconds(1);
    host.OnProfileButtonClick();
    game.Seconds(0.5);
    hub->IsFacebookConnect = true;  // a social log-in under way
    ASSERT_TRUE(host.showDifficultyPopup());
    EXPECT_TRUE(routes->IsProfilePanelUp());
    // From here on only the routes are used to clear the screen, never the host or the collection
    // directly.
    routes->CloseProfilePanel();
    routes->CloseAllPopups();
    game.Seconds(0.5);
    EXPECT_FALSE(routes->IsProfilePanelUp());
    // Closing the profile must also give up the waiting log-in, or its button would stay off the
    // next time the profile opens.
    EXPECT_FALSE(hub->IsFacebookConnect);
    EXPECT_TRUE(Profile().button->interactable());
    EXPECT_FALSE(host.difficultyPanel);
    EXPECT_TRUE(host.isAnimComplete);
    // No picture is zoomed at this point; the call has to do no harm then, since the routes are
    // used without asking first.
    routes->CloseZoomedPicture();
    routes->LeaveCollectionScreen();
    game.Seconds(1);
    EXPECT_FALSE(Collection().myCollectionPanel->activeSelf());
    EXPECT_TRUE(menus::Home(game.world())->HomePanel()->activeInHierarchy()) << "no shop: home again";
}

}  // namespace
