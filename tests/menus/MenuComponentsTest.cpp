// The menu's components in the menu scene: the premium countdown on the hub's clock, the home
// slideshow's loop, the seasonal art, the collection screen's tabs and zoom, and the pack cell.
#include <gtest/gtest.h>

#include <set>

#include "catalogue/ArchivedSubcategoriesController.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/KTConfigurationModel.h"
#include "engine/core/Tween.h"
#include "engine/draw/Image.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/Button.h"
#include "menus/FilmStripScrollHandler.h"
#include "menus/HomeScreenAnimationTween.h"
#include "menus/HomeScreenViewController.h"
#include "menus/KTImageCellScript.h"
#include "menus/KTSeasonalArt.h"
#include "menus/KTSubcategoryCellScript.h"
#include "menus/MenuSceneFixture.h"
#include "play/KTProgressModel.h"
#include "shop/ShopServices.h"

namespace {

using menus_testing::MenuScene;

class Components : public MenuScene {
  protected:
    // Looked up on the hub at each call, so a reference taken earlier must not be used once that
    // timer has been destroyed.
    KTPremiumPackTimer& Timer() { return *hub->Service<KTPremiumPackTimer>(); }
    std::shared_ptr<KTDataModel::KTSubCategoryModel> Pack(const char* id) {
        return hub->MetaDataModel->GetSubcategoryWithId(id);
    }
    // The hub's clock as the heartbeat sets it.
    void ServerTime(int month, int day, int hour, int minute = 0, int second = 0) {
        // The moment and its separate day, month and year fields have to agree, so they are set
        // together. FromCivil's result is dereferenced unchecked: pass only dates that exist.
        hub->CurrentDate = *platform::DateTime::FromCivil(2031, month, day, hour, minute, second);
        hub->isServerTimeFetched = true;
        hub->day = day;
        hub->month = month;
        hub->year = 2031;
    }
    // The strip fills over time, not within the call; the 1.5 seconds let it finish before a test
    // reads its cells.
    void ShowPack(const char* id) {
        Collection().OnSubcategorySelectedUpdateImages(Pack(id), false);
        game.Seconds(1.5);
    }
};

TEST_F(Components, TheCountdownFindsTodaysPictureThenCountsDownAndRestsAtZero) {
    // Picture 1 comes on 14 February, so picture 20 comes 19 days later, on 5 March;
    // PremiumImageIndex counts from zero and gives 19.
    ServerTime(3, 5, 0, 0, 0);  // premium 20 (released 5 March) is today's; none after it
    Timer().Tick(true);
    EXPECT_TRUE(Timer().isPremiumImageSet);
    EXPECT_EQ(hub->PremiumImageIndex, 19);
    // The first tick only settles today's picture; the countdown's texts are not written until a
    // later one.
    EXPECT_TRUE(Timer().remainingHours.empty());
    Timer().Tick(false);
    EXPECT_FALSE(Timer().timerRunning) << "no picture after today's: no countdown";

    // Released up to 2 March at noon: picture 17 is today's, 18 comes at midnight.
    hub->object().get<KTPremiumPackTimer>()->destroyImmediate();
    // A new timer begins with no picture set, so its first tick has to search again for the new
    // date.
    auto& timer = hub->object().add<KTPremiumPackTimer>();
    ServerTime(3, 2, 20, 56, 57);
    timer.Tick(true);
    // 2 March is 16 days after 14 February: picture 17, index 16.
    EXPECT_EQ(hub->PremiumImageIndex, 16);
    timer.Tick(false);
    EXPECT_TRUE(timer.timerRunning);
    // From 20:56:57 to midnight is 3:03:03, and the tick that starts the countdown already takes
    // one second off. The parts are not padded with zeros, hence 3:3:2.
    EXPECT_EQ(timer.remainingHours + ":" + timer.remainingMinutes + ":" + timer.remainingSeconds, "3:3:2");
    EXPECT_EQ(timer.remainingDays, "0");
    timer.Tick(false);
    EXPECT_EQ(timer.remainingSeconds, "1");
    // Back from the background: measured anew from the hub's clock; and once the next picture
    // is due, the countdown rests at zero.
    hub->CurrentDate = hub->CurrentDate.AddSeconds(3 * 3600);
    // The hub's clock now stands at 23:56:57, which leaves 0:03:03, again less one second. Only
    // Tick(true) looks at the clock anew here; the plain tick before it just took a second off.
    timer.Tick(true);
    EXPECT_EQ(timer.remainingHours + ":" + timer.remainingMinutes + ":" + timer.remainingSeconds, "0:3:2")
        << "the three hours away are counted";
    hub->CurrentDate = hub->CurrentDate.AddSeconds(3600);
    timer.Tick(true);
    // The clock is at 00:56:57 on 3 March, past the release. Three more ticks would push the texts
    // below zero if the countdown did not stop there.
    for (int i = 0; i < 3; ++i) timer.Tick(false);
    EXPECT_EQ(timer.remainingDays + timer.remainingHours + timer.remainingMinutes + timer.remainingSeconds,
              "0000");
}

TEST_F(Components, TheSlideshowLoopsOnePictureAtATimeAndStopsWhereItIs) {
    Open();
    HomeScreenViewController* home = menus::Home(game.world());
    ASSERT_TRUE(home);
    HomeScreenAnimationTween& show = *home->tweenAnimation.get();
    // Counts the pictures that hold a texture at this moment, shown or not.
    auto textured = [&] {
        int n = 0;
        for (auto& picture : show.animationImageArray)
            if (picture->texture()) ++n;
        return n;
    };
    EXPECT_EQ(show.currentImage, 0);
    for (int step = 1; step <= 5; ++step) {
        // Slightly more than one step of the show. The extra 0.05 seconds add up to only 0.25 over
        // five rounds, so each round still sees one change; the fifth brings the index from 4 back
        // to 0.
        game.Seconds(7.05);
        EXPECT_EQ(show.currentImage, step % 5) << "step " << step;
        EXPECT_LE(textured(), 1) << "one picture in memory";
    }
    EXPECT_FLOAT_EQ(show.horizontalAnimationDistance, 850) << "the tablet is 4:3";
    // Stops the show part of the way through a step, where a picture may still be loaded or
    // moving.
    game.Seconds(3);
    show.StopAnimation();
    EXPECT_EQ(textured(), 0);
    for (auto& picture : show.animationImageArray) EXPECT_FALSE(picture->object().activeSelf());
    // Longer than a whole step, so a loop still running would have moved on to picture 1.
    game.Seconds(8);
    EXPECT_EQ(show.currentImage, 0) << "no later step starts";
}

TEST_F(Components, SeasonalArtFollowsTheConfiguration) {
    // Set before the scene opens, so that whatever reads it at the start already finds it.
    hub->Configuration()._showSnowInGame = true;
    Open();
    KTMyCollectionMenu& collection = Collection();
    ShowPack(menus_testing::kBirdsId);
    EXPECT_TRUE(collection.snowParticlesObject->activeSelf());
    EXPECT_FALSE(collection.heartParticlesObject->activeSelf());
    engine::Object& hearts = *collection.heartParticlesObject.get();
    auto& set = *hearts.get<KTVariateValentineImages>();
    // No index equals -1, so the first heart shown always counts as different from the last.
    int last = -1;
    // Each switching on must pick one heart, never the one shown just before. Forty rounds give a
    // repeat plenty of chances to turn up.
    for (int i = 0; i < 40; ++i) {
        hearts.setActive(true);
        int shown = -1, count = 0;
        // Goes through the whole list without stopping at the first hit, so that a second visible
        // heart raises the count above one.
        for (std::size_t h = 0; h < set.heartsSpriteList.size(); ++h)
            if (set.heartsSpriteList[h]->activeSelf()) shown = static_cast<int>(h), ++count;
        EXPECT_EQ(count, 1);
        EXPECT_NE(shown, last);
        EXPECT_EQ(hub->LastRandomNumber, shown);
        last = shown;
        // Without this the next setActive(true) would change nothing, and no new heart would be
        // picked.
        hearts.setActive(false);
    }
}

TEST_F(Components, TabsRefillOnlyOnAChangeAndShowOnlyWhatThePackHas) {
    Open();
    KTMyCollectionMenu& collection = Collection();
    ShowPack(menus_testing::kBirdsId);
    EXPECT_TRUE(collection.allImagesSelected->activeSelf());
    EXPECT_FALSE(collection.inProgressImages->activeSelf()) << "nothing in progress: one tab";
    EXPECT_FALSE(collection.inProgressImagesSelected->activeSelf());
    EXPECT_EQ(collection.filmStrip->imagesArray.size(), 8u);
    // A record's key is the pack's name, an underscore and the picture's number: this one is Birds
    // picture 3.
    auto record = std::make_shared<play::KTProgressModel>("Birds_3");
    record->SetProgress(play::KTPuzzleType::x72, false, true, 20);
    hub->puzzleStates->puzzles.push_back(record);
    // This key also begins with "Birds" but belongs to the other pack. Were records matched by the
    // bare name, the in-progress tab below would hold two cells instead of one.
    hub->puzzleStates->puzzles.push_back(std::make_shared<play::KTProgressModel>("Birds2_1"));
    // The records were added behind the menu's back; showing the pack again makes it decide anew
    // which tabs to offer.
    ShowPack(menus_testing::kBirdsId);
    EXPECT_TRUE(collection.inProgressImages->activeSelf());
    collection.showAllImages();
    // Read straight after the call with no time run, so a refill that had begun would still be
    // seen.
    EXPECT_FALSE(collection.filmStrip->isUpdating) << "the all tab again refills nothing";
    collection.showInProgressImages();
    game.Seconds(1.5);
    ASSERT_EQ(collection.filmStrip->imagesArray.size(), 1u);
    KTImageCellScript& cell = *collection.filmStrip->imagesArray[0].get();
    EXPECT_EQ(cell.ImageId, 3);
    EXPECT_TRUE(cell._progress[0].root->activeSelf());
    EXPECT_EQ(cell._progress[0].name->text(), "x72");
    // One record fills one progress slot; the next slot stays hidden.
    EXPECT_FALSE(cell._progress[1].root->activeSelf());
    EXPECT_TRUE(collection.inProgressImagesSelected->activeSelf());
    collection.showInProgressImages();
    EXPECT_FALSE(collection.filmStrip->isUpdating);
}

TEST_F(Components, AZoomShowsTheWholePictureInsideTheScreenAndATapClosesIt) {
    Open();
    KTMyCollectionMenu& collection = Collection();
    auto big = engine::Texture::Create(4000, 3000, engine::colors::kWhite);
    ASSERT_TRUE(game.dir().MakeFolders("Birds/images"));
    // Stored under the name of the pack's first picture before the pack is shown, so the zoom
    // finds it on disk. At 4000 by 3000 its proportions are 4:3, about 1.333.
    ASSERT_TRUE(big->saveJpg(game.dir().Resolve("Birds/images/1.jpg")->string()));
    ShowPack(menus_testing::kBirdsId);
    collection.OnZoomButtonPressed();
    ASSERT_TRUE(collection.zoomPanel->activeSelf());
    const glm::vec2 size = collection.zoomImage->object().transform().size();
    const glm::vec2 screen = collection.zoomPanel->transform().size();
    EXPECT_LE(size.x, screen.x);
    EXPECT_LE(size.y, screen.y);
    EXPECT_NEAR(size.x / size.y, 4.0f / 3.0f, 0.01f) << "in its own proportions";
    EXPECT_TRUE(collection.isDifficultyPanelShown) << "the strip waits under it";
    // The panel is itself the button, so a tap anywhere on it closes the zoom.
    collection.zoomPanel->get<engine::Button>()->press();
    EXPECT_FALSE(collection.zoomPanel->activeSelf());
    EXPECT_FALSE(collection.isDifficultyPanelShown);
    // The large texture is let go on closing, not just hidden with its panel.
    EXPECT_FALSE(collection.zoomImage->texture());
}

TEST_F(Components, APackCellShowsItsThumbnailWhenThePackIsThePlayers) {
    // Purchases are kept in the user model, which the hub is not given until this call.
    AddPlayer("Player0551");
    Open();
    engine::Object& holder = game.world().activeScene()->createObject("Pack Cell");
    holder.transform().makeRect();
    auto& cell = holder.add<KTSubcategoryCellScript>();
    engine::Object& label = holder.createChild("Name");
    // The cell is put together by hand here, so each part it writes to is wired before
    // Updatefields runs.
    cell.text = engine::Handle<engine::Text>(&label.add<engine::Text>());
    engine::Object& picture = holder.createChild("Thumbnail");
    cell.image = engine::Handle<engine::RawImage>(&picture.add<engine::RawImage>());
    engine::Object& busy = holder.createChild("Busy");
    // Starts hidden, so that finding it active later can only be the cell's doing.
    busy.setActive(false);
    cell.indicator = busy.handle();
    cell.collectionMenuRef = engine::Handle<KTMyCollectionMenu>(&Collection());
    cell.Updatefields(Pack(menus_testing::kBirdsId));
    game.Step(2);
    EXPECT_EQ(cell.text->text(), "Birds");
    EXPECT_FALSE(busy.activeSelf()) << "not the player's pack: no thumbnail at all";
    hub->UserModel->UserStateModel().SetPurchaseItemInState(menus_testing::kBirdsId, false);
    // Recording the purchase does not redraw the cell; it has to be filled again to notice it.
    cell.Updatefields(Pack(menus_testing::kBirdsId));
    game.Step(2);
    EXPECT_TRUE(busy.activeSelf()) << "its thumbnail is fetched";
    EXPECT_FALSE(game.dir().FileExists("Birds/thumb_c.jpg"));
    cell.OnSubcategorySelected();
    EXPECT_TRUE(cell.isSelected);
    EXPECT_FLOAT_EQ(holder.transform().localScale().x, KTSubcategoryCellScript::kSelectedScale);
    EXPECT_TRUE(Collection().allImagesSelected->activeSelf());
}

// Each start of the menu scene reads the archive list from its file again, as the shop builds
// its tabs from it.
TEST_F(Components, TheMenuSceneReadsTheArchiveListAsItStarts) {
    ArchivedSubcategoriesController* archive = shop::Archive(game.world());
    ASSERT_NE(archive, nullptr);
    // Reads the list while packA is not in it. The file written next changes nothing until
    // something reads it again, which the check before Open() shows.
    archive->GetArchivedSubcategories();
    ASSERT_TRUE(game.dir().WriteFile(ArchivedSubcategoriesController::kFileName,
                                     std::string(R"({"Subcategories":["packA"]})")));
    EXPECT_FALSE(archive->ContainsSubcategory("packA"));
    Open();
    EXPECT_TRUE(archive->ContainsSubcategory("packA"));
}

}  // namespace
