// The daily, random and premium pictures through the driver and the built-in service: today's
// daily picture fetched before it plays, on two days in a row, with the network cut and without
// one; the random picture stored under today's number; today's premium picture and an earlier
// one, locked until its own pack is the player's.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "core/KTPopupController.h"
#include "core/KTRunContext.h"
#include "core/UtilityStorage.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"
#include "journeys/menus/MenuJourney.h"
#include "menus/FilmStripScrollHandler.h"
#include "menus/KTImageCellScript.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/KTPremiumPackTimer.h"
#include "menus/MenuScreens.h"
#include "play/KTPuzzleStatesModel.h"
#include "play/PuzzleStatesFile.h"

namespace journeys {
namespace {

constexpr const char* kDaily = "Puzzle of the Day";
constexpr const char* kPremium = "Premium Pack";

class Special : public MenuJourney {
  protected:
    platform::DateTime Day(int day) { return *platform::DateTime::FromCivil(2031, 3, day, 12, 0, 0); }
    bool Calm() {
        KTMainMenuHudController* host = PopupHost();
        KTMyCollectionMenu* collection = Collection();
        return host && collection && host->isAnimComplete && !host->transparentBG->activeSelf() &&
               !collection->isDifficultyPanelShown && !host->difficultyPanel &&
               !collection->_background->activeSelf();
    }
    bool DifficultyUp() {
        return WaitFor([&] { return PopupHost()->difficultyPanel && PopupHost()->isAnimComplete; }, 10);
    }
    // An answer to the popup on screen, once it has come up.
    void Answer(const std::string& message) {
        ASSERT_TRUE(WaitFor([&] { return Shown(message); }, 10)) << message;
        game->wait(0.5);
        ASSERT_NO_FATAL_FAILURE(Press("OK"));
        ASSERT_TRUE(WaitFor([&] { return Calm(); }, 5));
    }
    void CloseDifficulty() {
        game->back();
        ASSERT_TRUE(WaitFor([&] { return Calm(); }));
    }
    bool Has(const std::string& name) {
        return Utility::IsFileExistInDocumentDirectory(game->dataDir(), name);
    }
    // Nothing at all lies there, not even an empty file.
    bool Absent(const std::string& name) { return !std::filesystem::exists(data.path() / name); }
};

TEST_F(Special, TheDailyPictureOnTwoDaysAndWithTheNetworkCut) {
    ASSERT_NO_FATAL_FAILURE(StartOn(Day(5)));
    ASSERT_NO_FATAL_FAILURE(OpenPackAsTheShopDoes(kDaily));
    ASSERT_TRUE(StripSettled());
    EXPECT_EQ(Strip()->imagesArray.size(), 1u);
    EXPECT_EQ(CentredNumber(), 5);
    EXPECT_TRUE(Collection()->_downloadButton->activeSelf()) << "today's picture is not here yet";
    EXPECT_FALSE(Collection()->zoomButton->activeSelf());
    ASSERT_TRUE(WaitFor([&] { return Has("Puzzle of the Day/thumb_c/5.jpg"); })) << "the thumbnail is kept";

    ASSERT_NO_FATAL_FAILURE(TapCentredPicture());
    ASSERT_TRUE(DifficultyUp()) << "the tap fetches the picture, then asks for the pieces";
    EXPECT_TRUE(Has("Puzzle of the Day/images/5.jpg"));
    EXPECT_EQ(Hub()->currentPuzzleID, "Puzzle of the Day_5");
    EXPECT_EQ(Hub()->puzzleImagePath, "Puzzle of the Day/images/5.jpg");
    EXPECT_FALSE(Hub()->isDateChanged);
    EXPECT_TRUE(Collection()->zoomButton->activeSelf());
    EXPECT_FALSE(Collection()->_downloadButton->activeSelf());
    ASSERT_NO_FATAL_FAILURE(CloseDifficulty());

    // With the network cut the tap fetches again, fails, and today's picture stays.
    const std::string picture = File("Puzzle of the Day/images/5.jpg");
    ASSERT_TRUE(game->network(false).ok());
    ASSERT_NO_FATAL_FAILURE(TapCentredPicture());
    ASSERT_NO_FATAL_FAILURE(Answer("Something went wrong, Please try again later."));
    EXPECT_EQ(File("Puzzle of the Day/images/5.jpg"), picture);
    EXPECT_TRUE(Hub()->isBackButtonEnabled);
    // A thumbnail that cannot be fetched leaves no file to pass for it; a zoom of a missing
    // picture makes none either.
    std::filesystem::remove(data.path() / "Puzzle of the Day/thumb_c/5.jpg");
    std::filesystem::remove(data.path() / "Puzzle of the Day/images/5.jpg");
    ASSERT_NO_FATAL_FAILURE(OpenPackAsTheShopDoes(kDaily));
    ASSERT_TRUE(StripSettled());
    game->wait(1);
    EXPECT_TRUE(Absent("Puzzle of the Day/thumb_c/5.jpg"));
    Collection()->isLoadingComplete = true;
    Collection()->OnZoomButtonPressed();
    EXPECT_TRUE(Absent("Puzzle of the Day/images/5.jpg"));
    EXPECT_FALSE(Collection()->zoomPanel->activeSelf());
    ASSERT_TRUE(game->network(true).ok());
    ASSERT_NO_FATAL_FAILURE(TapCentredPicture());
    ASSERT_TRUE(DifficultyUp()) << "a picture missing is fetched again";
    ASSERT_NO_FATAL_FAILURE(CloseDifficulty());
    Close();

    // The saves of yesterday's daily picture go with it; the other packs keep theirs.
    play::KTPuzzleStatesModel states;
    for (const char* id : {"Puzzle of the Day_5", "Garden Flowers_2"}) {
        auto record = std::make_shared<play::KTProgressModel>(id);
        record->SetProgress(play::KTPuzzleType::x42, true, false, 7);
        states.puzzles.push_back(record);
    }
    ASSERT_TRUE(play::WritePuzzleStates(*platform::DataDir::Open(data.path()), states));
    Write("Puzzle of the Day_5_42_rnt", "{}");
    ASSERT_NO_FATAL_FAILURE(StartOn(Day(6)));
    ASSERT_NO_FATAL_FAILURE(OpenPackAsTheShopDoes(kDaily));
    ASSERT_TRUE(StripSettled());
    EXPECT_EQ(CentredNumber(), 6);
    EXPECT_TRUE(Collection()->_downloadButton->activeSelf());
    EXPECT_FALSE(Hub()->puzzleStates->GetProgressModel("Puzzle of the Day_5"));
    EXPECT_TRUE(Hub()->puzzleStates->GetProgressModel("Garden Flowers_2"));
    EXPECT_FALSE(Exists("Puzzle of the Day_5_42_rnt"));
    ASSERT_NO_FATAL_FAILURE(Press("Button - Download"));
    ASSERT_TRUE(WaitFor([&] { return Has("Puzzle of the Day/images/6.jpg") && Calm(); }));
    EXPECT_TRUE(Absent("Puzzle of the Day/images/5.jpg")) << "the old picture goes once the new one is kept";
    Close();

    // Without a network at all the day is not known: no picture shows, the download tells the
    // player, and nothing stays blocked.
    ASSERT_NO_FATAL_FAILURE(StartOn(Day(7), /*offline=*/true));
    ASSERT_NO_FATAL_FAILURE(OpenPackAsTheShopDoes(kDaily));
    ASSERT_TRUE(WaitFor([&] { return Collection()->isLoadingComplete; }));
    EXPECT_TRUE(Strip()->imagesArray.empty());
    ASSERT_NO_FATAL_FAILURE(Press("Button - Download"));
    ASSERT_NO_FATAL_FAILURE(
        Answer("Well, that was unexpected! Please try again\nin a few seconds or Contact Us for "
               "support if the issue persists"));
    EXPECT_TRUE(Has("Puzzle of the Day/images/6.jpg"));
}

TEST_F(Special, TheRandomPictureIsPlayedFromItsPackAndStoredUnderTodaysNumber) {
    ASSERT_NO_FATAL_FAILURE(StartOn(Day(5)));
    ASSERT_TRUE(Hub()->UserModel);
    KTConfigurationModel& configuration = Hub()->Configuration();
    configuration._featureRandomPuzzleForAdEnabled = true;
    configuration._featureRandomPuzzleForAdTesting = "0;1;2;3;4;5;6;7;8;9";
    ASSERT_NO_FATAL_FAILURE(OpenPackAsTheShopDoes(kDaily));
    ASSERT_TRUE(StripSettled());
    ASSERT_NO_FATAL_FAILURE(Press("Button - Random"));
    ASSERT_TRUE(WaitFor([&] { return Collection()->fortuneImageModel.has_value(); }));
    ASSERT_TRUE(StripSettled());
    const int random = Collection()->fortuneImageModel->GetImageId();
    EXPECT_EQ(CentredNumber(), random);
    EXPECT_TRUE(Hub()->wasRandom);
    ASSERT_NO_FATAL_FAILURE(TapCentredPicture());
    ASSERT_TRUE(DifficultyUp());
    EXPECT_TRUE(Has("Puzzle of the Day/images/5.jpg")) << "stored under today's number";
    EXPECT_EQ(Hub()->currentPuzzleID, "Puzzle of the Day_" + std::to_string(random));
    EXPECT_EQ(Hub()->puzzleImagePath, "Puzzle of the Day/images/5.jpg");
    ASSERT_TRUE(Hub()->currentSubcategory);
    EXPECT_TRUE(Hub()->currentSubcategory->IsDailyfreeImage());
    ASSERT_NO_FATAL_FAILURE(CloseDifficulty());
    ASSERT_NO_FATAL_FAILURE(Press("Button - Zoom"));
    ASSERT_TRUE(WaitFor([&] { return Collection()->zoomPanel->activeInHierarchy(); }));
    game->back();
    // Back on today's daily picture, the pack still shows today's.
    ASSERT_NO_FATAL_FAILURE(OpenPackAsTheShopDoes(kDaily));
    ASSERT_TRUE(StripSettled());
    EXPECT_EQ(CentredNumber(), 5);
    EXPECT_FALSE(Collection()->fortuneImageModel);
}

TEST_F(Special, TodaysPremiumPictureAndAnEarlierOneFromItsOwnPack) {
    ASSERT_NO_FATAL_FAILURE(StartOn(Day(5)));
    ASSERT_TRUE(WaitFor([&] { return Hub()->isServerTimeFetched; }));
    ASSERT_NO_FATAL_FAILURE(OpenPackAsTheShopDoes(kPremium));
    ASSERT_TRUE(StripSettled());
    KTMyCollectionMenu* collection = Collection();
    const auto& cells = Strip()->imagesArray;
    ASSERT_EQ(cells.size(), 16u) << "fifteen released pictures and the coming-soon card";
    EXPECT_EQ(cells.back()->ImageId, 99999);
    KTImageCellScript* today = collection->_currentCell.get();
    ASSERT_TRUE(today);
    EXPECT_EQ(today, cells[14].get()) << "the strip opens on today's picture";
    EXPECT_EQ(today->ImageId, today->PremiumImageId);
    EXPECT_TRUE(today->limitedTimeBadge->activeSelf());
    ASSERT_TRUE(WaitFor([&] { return collection->PremiumUI->activeSelf(); }, 3)) << "the premium panel";
    ASSERT_TRUE(WaitFor([&] { return !Hub()->Service<KTPremiumPackTimer>()->remainingHours.empty(); }, 5));
    EXPECT_TRUE(collection->PremiumImageTimer->activeSelf());
    EXPECT_FALSE(Strip()->timerHourText->text().empty()) << "the countdown shows";

    ASSERT_NO_FATAL_FAILURE(TapCentredPicture());
    ASSERT_TRUE(DifficultyUp()) << "today's picture is fetched on the tap";
    const std::string todays = "Premium Pack_" + std::to_string(today->ImageId);
    EXPECT_EQ(Hub()->currentPuzzleID, todays);
    EXPECT_TRUE(Has("Premium Pack/images/" + std::to_string(today->ImageId) + ".jpg"));
    ASSERT_NO_FATAL_FAILURE(CloseDifficulty());

    // The picture before it is played from its own pack, locked while that is not the player's.
    ASSERT_NO_FATAL_FAILURE(Swipe(-1));
    KTImageCellScript* earlier = collection->_currentCell.get();
    ASSERT_TRUE(earlier && earlier->PremiumModel);
    EXPECT_TRUE(earlier->lockImage->activeSelf());
    EXPECT_TRUE(collection->StaticText->activeSelf());
    ASSERT_NO_FATAL_FAILURE(TapCentredPicture());
    game->wait(0.6);
    EXPECT_TRUE(Calm()) << "nothing is blocked";
    // The picture's own pack, not yet the player's, opens on its page over this screen; the
    // page's Back returns here.
    engine::Object* page = menus::ScreenPanel(game->world(), menus::kShopCanvas, menus::kPackPagePanel);
    ASSERT_TRUE(page && page->activeInHierarchy());
    ASSERT_NO_FATAL_FAILURE(Press("Button - Back"));
    ASSERT_TRUE(WaitFor([&] { return !page->activeInHierarchy(); }));
    EXPECT_TRUE(collection->myCollectionPanel->activeInHierarchy());
    const auto own = earlier->PremiumModel;
    const int original = earlier->_imageModel.OriginalImageId();
    Hub()->UserModel->UserStateModel().SetPurchaseItemInState(own->SubCatName() == "" ? "" : own->SubCatId(),
                                                              false);
    for (const char* folder : {"images", "thumb_c"})
        std::filesystem::create_directories(data.path() / own->SubCatName() / folder);
    // Leave and come back, as the player would once the pack is theirs.
    ASSERT_NO_FATAL_FAILURE(Press("Button - Back"));
    ASSERT_TRUE(WaitFor([&] { return !collection->myCollectionPanel->activeInHierarchy(); }));
    // The shop's first page of a version says what is new.
    game->wait(1);
    if (KTPopupController* popups = KTPopupController::Instance(game->world()); popups && popups->Current()) {
        ASSERT_NO_FATAL_FAILURE(Press("Button - OK"));
        game->wait(0.6);
    }
    ASSERT_NO_FATAL_FAILURE(OpenPackAsTheShopDoes(kPremium));
    ASSERT_TRUE(StripSettled());
    ASSERT_NO_FATAL_FAILURE(Swipe(-1));
    earlier = collection->_currentCell.get();
    EXPECT_FALSE(earlier->lockImage->activeSelf());
    ASSERT_NO_FATAL_FAILURE(TapCentredPicture());
    ASSERT_TRUE(DifficultyUp());
    EXPECT_EQ(Hub()->currentPuzzleID, own->SubCatName() + "_" + std::to_string(original));
    EXPECT_EQ(Hub()->currentSubcategory, own);
}

}  // namespace
}  // namespace journeys
