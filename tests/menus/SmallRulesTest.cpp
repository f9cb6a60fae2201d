// The menus' small rules: the hand-off of each kind of picture, the countdown's parts, the rare
// heart, the slideshow's pans, and keeping a downloaded picture in place of the old.
#include <gtest/gtest.h>

#include <map>

#include "catalogue/KTSubCategoryModel.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "menus/HomeSlideshowRules.h"
#include "menus/KTPremiumPackTimer.h"
#include "menus/KTSeasonalArt.h"
#include "menus/MenuCatalogue.h"
#include "menus/PictureStore.h"
#include "menus/PuzzleHandOff.h"
#include "platform/DataDir.h"
#include "platform/TempFolder.h"

namespace {

// The file that is drawn and the puzzle that the play is recorded under need not be the same
// picture, so the table checks the strings for the two separately.
TEST(HandOff, EachKindOfPictureIsPlayedAndRecordedWhereItBelongs) {
    auto catalogue = menus_testing::Catalogue();
    auto birds = catalogue->GetSubcategoryWithId(menus_testing::kBirdsId);
    auto daily = catalogue->GetSubcategoryWithId(menus_testing::kDailyId);
    auto premium = catalogue->GetSubcategoryWithId(menus_testing::kPremiumId);
    // Pictures are numbered from one and the list is indexed from zero, so index 6 is Birds 7 and
    // index 11 is Premium Pack 12.
    const auto& bird7 = birds->GetImageModels()[6];
    const auto& premium12 = premium->GetImageModels()[11];
    struct Case {
        const char* what;
        menus::PuzzleHandOff handOff;
        const char *id, *path, *backend, *pack;
    } cases[] = {
        {"normal", menus::MakePuzzleHandOff(birds, 7, bird7), "Birds_7", "Birds/images/7.jpg", "7.jpg",
         "Birds"},
        {"daily", menus::MakePuzzleHandOff(daily, 5, daily->GetImageModels()[4]), "Puzzle of the Day_5",
         "Puzzle of the Day/images/5.jpg", "5.jpg", "Puzzle of the Day"},
        {"random",
         menus::MakePuzzleHandOff(daily, 27, daily->GetImageModels()[26], menus::RandomPicture{5, daily}),
         "Puzzle of the Day_27", "Puzzle of the Day/images/5.jpg", "27.jpg", "Puzzle of the Day"},
        {"today's premium", menus::MakePuzzleHandOff(premium, 12, premium12), "Premium Pack_12",
         "Premium Pack/images/12.jpg", "12.jpg", "Premium Pack"},
        {"earlier premium", menus::MakePuzzleHandOff(birds, premium12.OriginalImageId(), premium12),
         "Birds_4", "Birds/images/4.jpg", "4.jpg", "Birds"},
    };
    // In the random case slot 27 is recorded as Puzzle of the Day_27 with 27.jpg, while the file
    // drawn is picture 5's. Premium 12 becomes Birds_4 when handed off through the birds pack,
    // because its original number there is 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.handOff.currentPuzzleID, c.id);
        EXPECT_EQ(c.handOff.puzzleImagePath, c.path);
        EXPECT_EQ(c.handOff.puzzleImageParsePath, c.backend);
        EXPECT_EQ(c.handOff.puzzleImageSubcatName, c.pack);
        ASSERT_TRUE(c.handOff.currentSubcategory);
        ASSERT_TRUE(c.handOff.currentImage);
    }
    // These two checks go by position in the table: 4 is the earlier premium picture, 2 the random
    // one. Reordering the cases means changing the indexes.
    EXPECT_EQ(cases[4].handOff.puzzleImageName, "PREMIUM 12") << "the title is the cell's own";
    EXPECT_EQ(cases[2].handOff.currentSubcategory, daily);
}

TEST(Countdown, PartsOfTheTimeLeftAndNothingBelowZero) {
    // One day, two hours, three minutes and four seconds, 93784 seconds in all. The parts come
    // without leading zeros.
    const CountdownParts parts = CountdownPartsOf(((1 * 24 + 2) * 60 + 3) * 60 + 4);
    EXPECT_EQ(parts.days, "1");
    EXPECT_EQ(parts.hours, "2");
    EXPECT_EQ(parts.minutes, "3");
    EXPECT_EQ(parts.seconds, "4");
    // Joining the four parts catches a stray minus sign as well as a wrong digit: minus thirty
    // hours divided out plainly would give -1 day and -6 hours.
    for (std::int64_t past : {0, -1, -3600 * 30}) {
        const CountdownParts due = CountdownPartsOf(past);
        EXPECT_EQ(due.days + due.hours + due.minutes + due.seconds, "0000") << past;
    }
}

TEST(Hearts, NeverTheSameTwiceAndTheRareOneAboutOneTimeInEleven) {
    engine::Random random(7);
    // -1 stands for no heart shown yet. The first pick has nothing to differ from, but it must
    // still not be the rare heart, number 3.
    int last = -1;
    std::map<int, int> seen;
    constexpr int kShowings = 22000;
    for (int i = 0; i < kShowings; ++i) {
        const int heart = PickHeart(last, random);
        ASSERT_GE(heart, 0);
        ASSERT_LE(heart, 3);
        if (last == -1) {
            EXPECT_NE(heart, 3) << "never the first";
        }
        EXPECT_NE(heart, last);
        ++seen[heart];
        last = heart;
    }
    const double rare = seen[3] / static_cast<double>(kShowings);
    // One in eleven is about 0.091, or 2000 of the 22000 showings; the bounds leave room for
    // chance on both sides.
    EXPECT_GT(rare, 0.08);
    EXPECT_LT(rare, 0.105);
}

TEST(Slideshow, PansRunShorterOnWiderScreens) {
    struct Case {
        // 16:9 is about 1.78 and still gets 450 where 1.7 gets 600, so the first step lies between
        // those two.
        float ratio, distance;
    } cases[] = {{16 / 9.0f, 450}, {2.2f, 450}, {1.7f, 600}, {1.6f, 600}, {1.5f, 750}, {4 / 3.0f, 850}};
    for (const Case& c : cases) EXPECT_EQ(menus::HorizontalPanDistance(c.ratio), c.distance) << c.ratio;
}

TEST(PictureStore, TheNewPictureReplacesTheOthersOnlyOnceItIsStored) {
    platform::testing::TempFolder temp;
    platform::DataDir dir = *platform::DataDir::Open(temp.path());
    ASSERT_TRUE(dir.MakeFolders("Puzzle of the Day/images"));
    ASSERT_TRUE(dir.WriteFile("Puzzle of the Day/images/4.jpg", std::string_view("yesterday")));
    // This is not a picture, yet it has to go too: the swap clears whatever else the folder holds.
    ASSERT_TRUE(dir.WriteFile("Puzzle of the Day/images/keep.txt", std::string_view("old")));
    auto picture = engine::Texture::Create(8, 6, engine::colors::kWhite);
    ASSERT_TRUE(menus::ReplaceFolderPicture(dir, *picture, "Puzzle of the Day/images", "5.jpg"));
    EXPECT_FALSE(dir.FileExists("Puzzle of the Day/images/4.jpg"));
    EXPECT_FALSE(dir.FileExists("Puzzle of the Day/images/keep.txt"));
    auto stored = engine::Texture::Load(dir.Resolve("Puzzle of the Day/images/5.jpg")->string());
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)->width(), 8);
    // A name the folder refuses stores nothing, and yesterday's picture stays.
    ASSERT_TRUE(dir.WriteFile("Puzzle of the Day/images/4.jpg", std::string_view("yesterday")));
    // The two climbs would lead from images back to the data folder itself, not beyond it, and the
    // name is still refused.
    EXPECT_FALSE(menus::ReplaceFolderPicture(dir, *picture, "Puzzle of the Day/images", "../../escape.jpg"));
    EXPECT_TRUE(dir.FileExists("Puzzle of the Day/images/4.jpg"));
}

}  // namespace
