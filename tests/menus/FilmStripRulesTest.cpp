// The film strip's rules without a scene: which pictures each pack and tab shows, when the
// in-progress tab is offered, how cells scale by their place, where a drag snaps and where a
// pack opens.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/KTSubCategoryModel.h"
#include "menus/FilmStripRules.h"
#include "menus/MenuCatalogue.h"

namespace {

using menus::StripSource;
using play::KTProgressModel;
using play::KTPuzzleStatesModel;
using play::KTPuzzleType;

// Runs the film strip's rules on plain data, without a scene. Strip tests put records or
// completions into the fixture's states, let For bundle them with a pack into a StripSource, and
// compare what BuildStripList or OffersInProgressTab makes of it; Numbers reduces a list of
// pictures to their ids in order. The geometry and opening tests need no fixture. Strip positions
// run from 0 at the first cell to 1 at the last, so with five cells the step is 0.25 and 0.5 is
// the third cell.
std::vector<int> Numbers(const std::vector<KTDataModel::KTImageModel>& images) {
    std::vector<int> out;
    for (const auto& image : images) out.push_back(image.GetImageId());
    return out;
}

// Makes a rotated record without the clock. The strip tests care about its id, which ties it to a
// pack and a picture.
std::shared_ptr<KTProgressModel> Record(const std::string& id, KTPuzzleType type = KTPuzzleType::x42) {
    auto record = std::make_shared<KTProgressModel>(id);
    record->SetProgress(type, true, false, 5);
    return record;
}

class Strip : public ::testing::Test {
  protected:
    std::shared_ptr<KTDataModel::KTMetaDataModel> catalogue = menus_testing::Catalogue();
    KTPuzzleStatesModel states;

    // The source holds plain pointers into the fixture, so it must not outlive the test.
    // premiumIndex counts from 0 and names today's premium picture, while day is the picture
    // number the daily pack looks for.
    StripSource For(const char* packId, bool inProgress = false, int premiumIndex = 0, int day = 5) {
        StripSource s;
        s.pack = catalogue->GetSubcategoryWithId(packId).get();
        s.inProgressTab = inProgress;
        s.states = &states;
        s.catalogue = catalogue.get();
        s.premiumImageIndex = premiumIndex;
        s.day = day;
        return s;
    }
    void Complete(const std::string& id, KTPuzzleType type) {
        states.puzzlesCompleted.push_back({type, id, 100, false});
    }
};

// An id is the pack's name, an underscore and a number. Comparing the beginning alone would give
// Birds2_7 to Birds, so the underscore must follow the name directly, and what comes after it must
// be a number.
TEST(StripPictureNumbers, BelongOnlyToTheirOwnPack) {
    struct Case {
        const char* id;
        const char* pack;
        std::optional<int> number;
    } cases[] = {{"Birds_7", "Birds", 7},
                 {"Birds2_7", "Birds", std::nullopt},
                 {"Birds2_7", "Birds2", 7},
                 {"Birds", "Birds", std::nullopt},
                 {"Birds_x", "Birds", std::nullopt},
                 {"Bird_7", "Birds", std::nullopt},
                 {"Puzzle of the Day_12", "Puzzle of the Day", 12}};
    for (const Case& c : cases)
        EXPECT_EQ(menus::PictureNumberInPack(c.id, c.pack), c.number) << c.id << " in " << c.pack;
}

TEST_F(Strip, ANormalPackShowsEveryPictureAndItsOwnRecordsOnTheInProgressTab) {
    EXPECT_EQ(Numbers(menus::BuildStripList(For(menus_testing::kBirdsId)).images),
              (std::vector{1, 2, 3, 4, 5, 6, 7, 8}));
    // File order, pictures the pack lacks left out, the other pack's records ignored.
    states.puzzles = {Record("Birds_6"), Record("Birds2_2"), Record("Birds_99"), Record("Birds_2")};
    menus::StripList list = menus::BuildStripList(For(menus_testing::kBirdsId, true));
    EXPECT_EQ(Numbers(list.images), (std::vector{2, 6}));
    ASSERT_EQ(list.inProgress.size(), 2u);
    // The records keep the order in which they were saved, unlike the pictures, so the two lists
    // must not be matched by index.
    EXPECT_EQ(list.inProgress[0]->puzzleId, "Birds_6");
    EXPECT_FALSE(list.completed) << "the in-progress tab keeps the completions it had";
}

TEST_F(Strip, TheInProgressTabIsOfferedForOwnRecordsOnly) {
    EXPECT_FALSE(menus::OffersInProgressTab(For(menus_testing::kBirdsId)));
    states.puzzles = {Record("Birds2_1")};
    EXPECT_FALSE(menus::OffersInProgressTab(For(menus_testing::kBirdsId)));
    EXPECT_TRUE(menus::OffersInProgressTab(For(menus_testing::kBirds2Id)));
    // The premium pack offers it for an earlier picture in progress in its own pack: premium 3
    // is Birds 3; with today at index 5 the window is 0 to 4.
    states.puzzles = {Record("Birds_3")};
    // Premium 3 has index 2, which lies in the window 0 to 4. With today at index 1 the window is
    // index 0 alone, and the same record no longer counts.
    EXPECT_TRUE(menus::OffersInProgressTab(For(menus_testing::kPremiumId, false, 5)));
    EXPECT_FALSE(menus::OffersInProgressTab(For(menus_testing::kPremiumId, false, 1)));
}

TEST_F(Strip, TheDailyPackShowsTodaysPictureOrTheRandomOne) {
    EXPECT_EQ(Numbers(menus::BuildStripList(For(menus_testing::kDailyId, false, 0, 12)).images),
              (std::vector{12}));
    // A day without a picture gives an empty list, not some other picture.
    EXPECT_TRUE(menus::BuildStripList(For(menus_testing::kDailyId, false, 0, 40)).images.empty());
    KTDataModel::KTImageModel random(*platform::json::Parse(R"({"imageId":"27","title":"Day 27"})"));
    StripSource s = For(menus_testing::kDailyId, false, 0, 12);
    // The random picture takes the place of today's, although day is still 12.
    s.randomPicture = &random;
    EXPECT_EQ(Numbers(menus::BuildStripList(s).images), (std::vector{27}));
}

TEST_F(Strip, ThePremiumPackShowsFifteenPicturesAndTheComingSoonCard) {
    // Index 17 is picture 18: pictures 4 to 18 (indexes 3 to 17), then the placeholder.
    menus::StripList list = menus::BuildStripList(For(menus_testing::kPremiumId, false, 17));
    std::vector<int> expected;
    for (int n = 4; n <= 18; ++n) expected.push_back(n);
    expected.push_back(menus::kPlaceholderNumber);
    EXPECT_EQ(Numbers(list.images), expected);
    EXPECT_EQ(list.images.back().GetImageTitle(), "COMING SOON");
    // With today at index 3 there are just four pictures to show; the list is not filled up to
    // fifteen, and the card still comes last.
    EXPECT_EQ(Numbers(menus::BuildStripList(For(menus_testing::kPremiumId, false, 3)).images),
              (std::vector{1, 2, 3, 4, menus::kPlaceholderNumber}));
}

TEST_F(Strip, ThePremiumPackCountsEarlierPicturesCompletedInTheirOwnPack) {
    // Index 5 is premium 6, today's picture, completed under the premium pack's own name.
    Complete("Premium Pack_6", KTPuzzleType::x72);
    Complete("Birds_2", KTPuzzleType::x550);  // premium 2 is Birds 2
    Complete("Birds_7", KTPuzzleType::x42);   // premium 7 is past the window
    menus::StripList list = menus::BuildStripList(For(menus_testing::kPremiumId, false, 5));
    // An ASSERT, because the lambda below dereferences the optional.
    ASSERT_TRUE(list.completed);
    auto has = [&](const char* id) {
        return std::any_of(list.completed->begin(), list.completed->end(),
                           [id](const auto& c) { return c.puzzleId == id; });
    };
    EXPECT_TRUE(has("Premium Pack_6"));
    EXPECT_TRUE(has("Birds_2"));
    EXPECT_FALSE(has("Birds_7"));
}

TEST_F(Strip, ThePremiumInProgressTabShowsTodaysOwnRecordAndEarlierOnesFromTheirPacks) {
    // Both premium records belong to the pack, but 6 comes first in the list and is the one taken;
    // 4 is left out.
    states.puzzles = {Record("Premium Pack_6"), Record("Premium Pack_4"), Record("Birds_3")};
    menus::StripList list = menus::BuildStripList(For(menus_testing::kPremiumId, true, 5));
    // The first premium record only, then premium 3 (Birds 3), sorted by number.
    EXPECT_EQ(Numbers(list.images), (std::vector{3, 6}));
    ASSERT_EQ(list.inProgress.size(), 2u);
}

TEST(StripGeometry, CellsScaleByTheirDistanceFromTheCentre) {
    // What counts is the distance of stripX + cellX from the centre at 1080: 200 away gives 1 -
    // 200/1080, about 0.81. The fall is cut off further out, for at 800 away the scale is already
    // 0 and not 0.26.
    struct Case {
        float stripX, cellX, scale;
    } cases[] = {{0, 1080, 1},
                 {-200, 1080, 1 - 200 / 1080.0f},
                 {0, 1280, 1 - 200 / 1080.0f},
                 {0, 880, 1 - 200 / 1080.0f},
                 {0, 1880, 0},
                 {0, 280, 0},
                 {0, 3000, 0},
                 {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(menus::CellScale(c.stripX, c.cellX), c.scale, 1e-4) << c.stripX << " + " << c.cellX;
    // The strip's shift and the cell's place cancel out: -200 + 1280 is the centre again.
    EXPECT_NEAR(menus::CellScale(-200, 1280), 1, 1e-6);
}

TEST(StripGeometry, PointsStepAndTheNearestCell) {
    // The step is 1 / (count - 1), so none and one are cases of their own; one cell would divide
    // by zero.
    EXPECT_EQ(menus::StepSize(0), 0);
    EXPECT_EQ(menus::StepSize(1), 0);
    EXPECT_FLOAT_EQ(menus::StepSize(5), 0.25f);
    EXPECT_EQ(menus::CellPoints(1), (std::vector<float>{0}));
    const std::vector<float> points = menus::CellPoints(5);
    // The points are 0, 0.25, 0.5, 0.75 and 1. 0.6 is 0.1 from index 2 and 0.15 from index 3.
    EXPECT_EQ(menus::NearestPoint(points, 0.6f), 2);
    EXPECT_EQ(menus::NearestPoint(points, 0.625f), 2) << "a drag between two cells snaps to the left one";
    // A drag past the end stays on the last cell.
    EXPECT_EQ(menus::NearestPoint(points, 1.3f), 4);
    // With no points the answer is still index 0, so a caller must check for an empty strip before
    // using it.
    EXPECT_EQ(menus::NearestPoint({}, 0.3f), 0);
    // The values fit cells 200 apart starting at 1080: six cells have five gaps, 1000, plus 2160
    // of margin, and cell 3 stands at 1080 + 3 * 200 = 1680.
    EXPECT_FLOAT_EQ(menus::ContentWidth(6), 2160 + 1000);
    EXPECT_FLOAT_EQ(menus::CellAnchoredX(3), 1680);
}

TEST(StripOpening, ThePictureJustPlayedTheNextAfterAWinOrTheFirstNotCompleted) {
    // One input is changed step by step, so each expectation rests on the fields set before it. A
    // target is index / (count - 1): picture 3 of 5 has index 2, giving 0.5.
    menus::OpeningInput in;
    in.packShown = true;
    in.pictureNumbers = {1, 2, 3, 4, 5};
    in.isGamePlayed = true;
    in.currentPuzzleID = "Birds_3";
    EXPECT_FLOAT_EQ(menus::ChooseOpening(in).target, 0.5f);
    in.isWon = true;
    EXPECT_FLOAT_EQ(menus::ChooseOpening(in).target, 0.75f) << "a win moves on to the next picture";
    // The flag holds back the step to the next picture even though isWon is still set.
    in.isLastImage = true;
    EXPECT_FLOAT_EQ(menus::ChooseOpening(in).target, 0.5f);
    // Index 4 plus one step would be 1.25, so the target is held at 1.
    in.currentPuzzleID = "Birds_5";
    in.isLastImage = false;
    EXPECT_FLOAT_EQ(menus::ChooseOpening(in).target, 1) << "never past the last cell";
    // An id without a number names no picture, so there is no opening to choose.
    in.currentPuzzleID = "Birds";
    EXPECT_EQ(menus::ChooseOpening(in).kind, menus::Opening::Kind::None);
    in = {};
    in.packShown = true;
    in.pictureNumbers = {1, 2, 3, 4, 5};
    // Two completed pictures make index 2 the first one left, which is 2 / 4. With a counter of 0
    // no move is chosen.
    in.completedImageCounter = 2;
    EXPECT_EQ(menus::ChooseOpening(in).kind, menus::Opening::Kind::FirstNotCompleted);
    EXPECT_FLOAT_EQ(menus::ChooseOpening(in).target, 0.5f);
    in.completedImageCounter = 0;
    EXPECT_EQ(menus::ChooseOpening(in).kind, menus::Opening::Kind::None);
}

TEST(StripOpening, ThePremiumPackOpensOnTodaysPicture) {
    menus::OpeningInput in;
    in.packShown = true;
    in.isPremium = true;
    // A game played on premium picture 3 is set on purpose: the premium rule comes before the rule
    // for the picture just played.
    in.isGamePlayed = true;
    in.currentPuzzleID = "Premium Pack_3";
    // Just the number of cells matters here, so the numbers may be zeros. The last cell is the
    // coming soon card and today's picture stands before it: index 14 of 0 to 15.
    in.pictureNumbers.assign(16, 0);
    EXPECT_EQ(menus::ChooseOpening(in).kind, menus::Opening::Kind::Premium);
    EXPECT_FLOAT_EQ(menus::ChooseOpening(in).target, 14 / 15.0f) << "the 15th of 16 cells";
    in.pictureNumbers.assign(5, 0);
    EXPECT_FLOAT_EQ(menus::ChooseOpening(in).target, 3 / 4.0f) << "the 4th of 5 cells";
    // The in-progress tab has no such card or fixed place for today's picture, and the premium
    // rule does not apply to it.
    in.inProgressTab = true;
    EXPECT_EQ(menus::ChooseOpening(in).kind, menus::Opening::Kind::None);
}

}  // namespace
