// The pictures the menus fetch, when what comes back is no picture: an error page with a good
// status, say. Nothing is kept in its place, no empty file passes for the picture, the picture
// there was stays until a real one has been stored, and nothing is left blocked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalogue/KTNetworkController.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/KTPopupController.h"
#include "core/KTPopupViewController.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "menus/FilmStripScrollHandler.h"
#include "menus/KTAvatarHandler.h"
#include "menus/KTProfileViewController.h"
#include "menus/MenuSceneFixture.h"
#include "menus/ProfileButtonHandler.h"
#include "support/ScriptedTransport.h"

namespace {

namespace fs = std::filesystem;

// Sent with status 200 below, so only the bytes themselves can show that it is no picture.
constexpr const char* kNoPicture = "<html><body>Service unavailable</body></html>";
// On disk the pack's folder is its name, while its requests go to the directoryURL ending in
// DailyFree. That is why the scripted replies and these paths differ.
constexpr const char* kToday = "Puzzle of the Day/images/5.jpg";
constexpr const char* kTodaysThumbnail = "Puzzle of the Day/thumb_c/5.jpg";

// Made before the scene, which takes it as its transport.
struct Replies {
    std::shared_ptr<testing_support::ScriptedTransport> script =
        std::make_shared<testing_support::ScriptedTransport>();
};

// Bases are built in the order they are listed. Replies must stay first, or MenuScene would be
// handed a script that has not been made yet.
class PictureDownloads : public Replies, public menus_testing::MenuScene {
  protected:
    PictureDownloads() : MenuScene(script) {}

    // Read as binary so the bytes compare exactly. A missing file gives an empty string, not a
    // failure.
    std::string Bytes(const std::string& name) {
        std::ifstream in(*game.dir().Resolve(name), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // The ASSERT inside ends only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well. The width is what tells one stored picture from another.
    void Keep(const std::string& name, int width) {
        const fs::path path = *game.dir().Resolve(name);
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(engine::Texture::Create(width, 30, engine::colors::kWhite)->saveJpg(path.string()));
    }
    std::string Jpg(int width) {
        auto bytes = engine::Texture::Create(width, 16, engine::colors::kWhite)->encodeJpg();
        return std::string(bytes->begin(), bytes->end());
    }
    // Null while no popup is up.
    KTPopupViewController* Popup() { return KTPopupController::Instance(game.world())->Current(); }
};

TEST_F(PictureDownloads, TheDailyPictureAndItsThumbnailKeepWhatWasThere) {
    script->Answer("DailyFree/thumb_c", 200, kNoPicture);
    script->Answer("DailyFree/images", 200, kNoPicture);
    // The day chooses the picture: on the 5th, number 5 of the pack's 31.
    hub->day = 5;
    hub->isDateChanged = false;
    ASSERT_NO_FATAL_FAILURE(Keep(kToday, 40));
    // Yesterday's thumbnail, which may be removed only once today's has really been stored.
    ASSERT_NO_FATAL_FAILURE(Keep("Puzzle of the Day/thumb_c/4.jpg", 40));
    const std::string before = Bytes(kToday);
    Open();
    // Nothing answers as a server in this run, so the connection is declared by hand.
    hub->Network()->isConnected = true;
    KTMyCollectionMenu& collection = Collection();
    collection.OnSubcategorySelectedUpdateImages(
        hub->MetaDataModel->GetSubcategoryWithId(menus_testing::kDailyId), false);
    game.Seconds(1.5);
    // The daily pack shows only today's picture, though the catalogue lists 31.
    ASSERT_EQ(collection.filmStrip->imagesArray.size(), 1u);
    EXPECT_FALSE(fs::exists(*game.dir().Resolve(kTodaysThumbnail))) << "no file passes for the thumbnail";
    EXPECT_TRUE(game.dir().FileExists("Puzzle of the Day/thumb_c/4.jpg"))
        << "the thumbnail there was goes only for a new one";

    collection.DownloadFreeImageOnCButtonClick();
    game.Seconds(0.5);
    ASSERT_TRUE(Popup()) << "a reply that is no picture is a failed download";
    EXPECT_EQ(Popup()->_popupMessage->text(), KTConstants::DAILY_FREE_DOWNLOAD_FAILED);
    // Compared byte for byte, so even the same picture encoded again would be noticed.
    EXPECT_EQ(Bytes(kToday), before) << "today's picture stays as it was";
    EXPECT_TRUE(hub->isBackButtonEnabled);
    EXPECT_TRUE(menus::PopupHost(game.world())->isAnimComplete) << "the popups open again";
    Popup()->OKButtonTap();
    game.Seconds(1);
    // After a failure it is the popup's OK that frees the strip and takes the background away.
    EXPECT_FALSE(collection.isDifficultyPanelShown);
    EXPECT_FALSE(collection._background->activeSelf());

    // A picture that does come takes the place of the one there was.
    script->Forget();
    // The same request as before, so the old reply has to be forgotten first.
    script->Answer("DailyFree/images", 200, Jpg(24));
    collection.DownloadFreeImageOnCButtonClick();
    game.Seconds(0.5);
    EXPECT_FALSE(Popup());
    auto stored = engine::Texture::Load(game.dir().Resolve(kToday)->string());
    ASSERT_TRUE(stored);
    // The picture kept at the start was 40 wide and the reply is 24, so the width shows which one
    // is on disk.
    EXPECT_EQ((*stored)->width(), 24);
}

TEST_F(PictureDownloads, AProfilePhotoThatIsNoPictureIsNotKept) {
    script->Answer("photos.invalid", 200, kNoPicture);
    AddPlayer("Player0551");
    hub->UserModel->SetFBProfilePhoto(std::string("http://photos.invalid/me.png"));
    Open();
    hub->Network()->isConnected = true;
    // The header's avatar, hidden with its button on the home screen, fetches once it shows.
    KTAvatarHandler& avatar = *menus::PopupHost(game.world())->profileViewController->_avatarHeader.get();
    ASSERT_FALSE(avatar.object().activeInHierarchy());
    avatar.UpdateAvatar();
    game.Seconds(0.5);
    // Other requests may have been made, so only the photo's is ruled out. The empty test comes
    // first because back() must not be called on an empty list.
    EXPECT_TRUE(script->seen.empty() || script->seen.back().find("photos.invalid") == std::string::npos);
    EXPECT_FALSE(avatar._indicator->activeSelf()) << "no busy mark turns for a fetch that waits";
    // Showing the button makes the avatar active, and the fetch that was put off now starts
    // without a second UpdateAvatar().
    menus::ProfileButton(game.world())->EnableProfileButton();
    game.Seconds(0.5);
    ASSERT_FALSE(script->seen.empty());
    EXPECT_NE(script->seen.back().find("photos.invalid"), std::string::npos) << "asked for once it shows";
    EXPECT_FALSE(fs::exists(*game.dir().Resolve(KTAvatarHandler::kPhotoFile))) << "no picture, no photo";
    EXPECT_FALSE(avatar._indicator->activeSelf()) << "the busy mark does not stay";
    script->Forget();
    script->Answer("photos.invalid", 200, Jpg(8));
    // One bad reply must not block the photo for good: the same call asks again and this time gets
    // a real picture.
    avatar.UpdateAvatar();
    game.Seconds(0.5);
    EXPECT_TRUE(game.dir().FileExists(KTAvatarHandler::kPhotoFile)) << "asked again, and kept once it came";
    EXPECT_TRUE(avatar._image->object().activeSelf());
}

}  // namespace
