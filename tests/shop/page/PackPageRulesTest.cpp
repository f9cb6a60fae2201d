// The pack page's rules: the strip's columns and width, the page's texts, a download's end, the
// stack at the strip's left edge and the end panel's thresholds; and the preview cache's version
// rule, with a damaged version file.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/KTSubCategoryModel.h"
#include "core/KTConstants.h"
#include "platform/DataDir.h"
#include "platform/Json.h"
#include "platform/TempFolder.h"
#include "shop/page/PackPageRules.h"
#include "shop/page/PreviewThumbnails.h"

namespace {

namespace page = shop::page;

// Two pictures share a column and an odd one gets a column of its own, so 7 and 8 both need 4.
// Columns start at 30 and stand 680 apart: column 3 is at 3 * 680 + 30 = 2070.
TEST(PackPageStrip, ColumnsOfTwoAtTheirPlacesAndTheStripWidth) {
    EXPECT_EQ(page::ColumnCount(0), 0);
    EXPECT_EQ(page::ColumnCount(7), 4);
    EXPECT_EQ(page::ColumnCount(8), 4);
    const float xs[] = {30, 710, 1390, 2070};
    for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(page::ColumnX(c), xs[c]);
    // Four columns of 680 make 2720. The end panel adds 570 whatever the number of columns, which
    // gives 3290 in the next check.
    EXPECT_FLOAT_EQ(page::StripWidth(7, false), 2720);
    EXPECT_FLOAT_EQ(page::StripWidth(7, true), 3290);
    // A pack without pictures: no columns; the end panel's room alone when it shows.
    EXPECT_FLOAT_EQ(page::StripWidth(0, false), 0);
    EXPECT_FLOAT_EQ(page::StripWidth(0, true), 570);
}

TEST(PackPageTexts, TitleCountStateAndTheEndOfADownload) {
    EXPECT_EQ(page::TitleText("Mountain Views"), "MOUNTAIN VIEWS");
    EXPECT_EQ(page::CountText(7), "7 PUZZLES");
    EXPECT_EQ(page::StateLabel(false), "FREE");
    EXPECT_EQ(page::StateLabel(true), "OWNED");
    // Code 100 is the good end: no message, and Get is not enabled again. -1 is a cancel. 0 and 42
    // stand for the rest, which all fall back to the "no response" message with Get enabled.
    struct Case {
        int code;
        std::string_view message;
        bool enableGet;
    } cases[] = {{100, "", false},
                 {-1, KTConstants::DOWNLOADING_CANCEL, true},
                 {0, KTConstants::DOWNLOADING_NO_RESPONSE, true},
                 {42, KTConstants::DOWNLOADING_NO_RESPONSE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const page::DownloadEnd end = page::DownloadEndOf(c.code);
        EXPECT_EQ(end.message, c.message);
        EXPECT_EQ(end.enableGet, c.enableGet);
    }
}

// Scrolls the strip one unit a frame from `from` to `to`, moving columns as the page does, and
// records the x at which each column was stacked or came back.
struct StackRun {
    // The geometry keeps its default values, so the positions expected below belong to those
    // defaults and move with them.
    page::StackGeometry g;
    // Starts with nothing stacked and is carried from one Scroll to the next, so scrolling back
    // begins with the stack that scrolling out has left.
    page::StackState s;
    // Filled in pairs: entry i of an "At" list is the strip's position when the move happened, and
    // entry i of the matching "X" list is where the column was put.
    std::vector<float> stackedAt, stackedX, unstackedAt, unstackedX;

    // The first position tried is one step past `from`, and `to` is included. Steps of a whole
    // unit keep the floats exact, so the tests can name the very unit at which a column moves.
    void Scroll(float from, float to) {
        const float step = to < from ? -1.0f : 1.0f;
        float previous = from;
        for (float x = from + step; step < 0 ? x >= to : x <= to; x += step) {
            // The previous position goes in as well, because the direction of travel decides
            // whether a column may be added or taken off. At most one column moves in a step.
            switch (page::StackStep(g, s, x, previous)) {
                case page::StackMove::Add:
                    stackedAt.push_back(x);
                    // Read before AfterAdd, since the place depends on how many columns are
                    // already stacked. Afterwards the state would give the place of the next
                    // column.
                    stackedX.push_back(page::StackedColumnX(g, s));
                    s = page::AfterAdd(g, s);
                    break;
                case page::StackMove::Remove:
                    // Here the state changes first: currentImage then is the index of the column
                    // coming back. With four stacked it drops to 3, which gives 3 * 680 + 30 =
                    // 2070, that column's home.
                    s = page::AfterRemove(g, s);
                    unstackedAt.push_back(x);
                    unstackedX.push_back(static_cast<float>(s.currentImage) * g.spacing + page::kPaddingLeft);
                    break;
                case page::StackMove::None:
                    break;
            }
            previous = x;
        }
    }
};

// Scrolls past the last column's stacking point and back, and compares the exact positions both
// ways.
TEST(PackPageStack, ColumnsFanAtTheLeftEdgeAndComeBackWhereTheyLeft) {
    StackRun run;
    run.Scroll(0, -2100);
    ASSERT_EQ(run.stackedAt.size(), 4u);
    // A column is stacked at the first unit where its place on the screen falls below its place in
    // the stack: 30 - 16 = 14 is under 15, 710 - 676 = 34 under 35, and 2070 - 2016 = 54 under 55.
    const float at[] = {-16, -676, -1336, -2016};
    // Each stacked column shows 20 more than the one before, up to 55; from the third on they
    // share that place.
    const float x[] = {15, 35, 55, 55};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(run.stackedAt[i], at[i]) << i;
        EXPECT_FLOAT_EQ(run.stackedX[i], x[i]) << i;
    }
    run.Scroll(-2100, 0);
    ASSERT_EQ(run.unstackedAt.size(), 4u);
    // In the reverse order, each at the first x past the one it left at, to 680 c + 30.
    const float back[] = {-2014, -1334, -674, -14};
    const float home[] = {2070, 1390, 710, 30};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(run.unstackedAt[i], back[i]) << i;
        EXPECT_FLOAT_EQ(run.unstackedX[i], home[i]) << i;
    }
    // Everything is back, so the index and the padding must be at zero again. A leftover padding
    // would shift the next fan.
    EXPECT_EQ(run.s.currentImage, 0);
    EXPECT_FLOAT_EQ(run.s.currentStackPadding, 0);
}

TEST(PackPageStack, StandingStillOrAnEmptyStackMovesNothing) {
    const page::StackGeometry g;
    // At -500 the first column is far past its stacking point of -16, but with no movement since
    // the last frame nothing is stacked.
    EXPECT_EQ(page::StackStep(g, {}, -500, -500), page::StackMove::None);
    // Moving right would bring a column back, but the stack is empty.
    EXPECT_EQ(page::StackStep(g, {}, 10, 0), page::StackMove::None);
    // Taking from an empty stack leaves the index at 0 and not at -1, which would place a column
    // left of the strip.
    const page::StackState empty = page::AfterRemove(g, {});
    EXPECT_EQ(empty.currentImage, 0);
    EXPECT_FLOAT_EQ(empty.currentStackPadding, 0);
}

// Scaled to a height of 1536 the two screens are 2048 and about 2730.67 wide. The limits differ by
// that same 682.67: a wider screen shows more of the strip and reaches its end after less
// scrolling.
TEST(PackPageEndPanel, TheLimitFollowsTheScreensShape) {
    EXPECT_FLOAT_EQ(page::RecommendationLimit(7, 2048, 1536), -1360);
    EXPECT_NEAR(page::RecommendationLimit(7, 1920, 1080), -677.33f, 0.01f);
}

// The strip moves to the left, so its position p falls towards the limit, and p minus the limit is
// the distance still to go. Opening and closing use different distances, which keeps the panel
// from flapping when the strip rests near one of them.
TEST(PackPageEndPanel, OpensNearTheEndClosesOnTheWayBackAndAFastFlingShutsItAgain) {
    const float limit = page::RecommendationLimit(7, 1920, 1080);
    struct Case {
        const char* what;
        bool open;
        float p, velocity;
        // The first two tell what happens in this step, and isOpen is the state after it. When
        // both happen the panel opens first and closes last, so a step that does both ends closed.
        bool opens, closes, isOpen;
    } cases[] = {
        {"far from the end", false, -400, 0, false, false, false},
        {"just inside the opening distance", false, limit + 127, 0, true, false, true},
        {"open, between the two distances", true, limit + 135, 0, false, false, true},
        {"open, scrolled back past the closing distance", true, limit + 141, 0, false, true, false},
        {"a fling at 1000 opens 200 out, and shuts at once past 140", false, limit + 190, -1000, true, true,
         false},
        {"a fling at 1000 within 140 stays open", false, limit + 100, -1000, true, false, true},
    };
    // The limit here is about -677.33. At -400 the strip is about 277 away and nothing happens; a
    // speed of -1000 already opens the panel at 190, beyond the distance for a strip at rest, but
    // at 190 it is also past the closing distance and shuts again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const page::EndPanelStep step = page::EndPanelStepOf(c.open, c.p, c.velocity, limit);
        EXPECT_EQ(step.open, c.opens);
        EXPECT_EQ(step.close, c.closes);
        EXPECT_EQ(step.isOpen, c.isOpen);
    }
}

// Name and address differ on purpose: "Lakes" names the folder on the disk and "packs/lakes" the
// one on the delivery network. A mix-up of the two shows in the paths. The version is a string in
// the record, as in the catalogue the page test builds.
KTDataModel::KTSubCategoryModel Pack(int version) {
    return KTDataModel::KTSubCategoryModel(platform::Json{{"objectId", "PkLakes001"},
                                                          {"subCatname", "Lakes"},
                                                          {"directoryURL", "packs/lakes"},
                                                          {"versionNumber", std::to_string(version)}},
                                           "cat");
}

// Each test gets a data folder of its own, so no version file from another test can be found.
class PreviewCache : public ::testing::Test {
  protected:
    platform::testing::TempFolder temp;
    // Declared after the temporary folder because it is opened on that folder's path, and members
    // are set up in the order of their declaration.
    platform::DataDir dir = *platform::DataDir::Open(temp.path());
    static constexpr const char* kVersion = "Lakes/thumb_s/version.txt";
};

TEST_F(PreviewCache, FirstBuildWritesTheVersionLaterBuildsKeepTheCacheUntilTheVersionRises) {
    // With no version file there is nothing to be out of date: the call writes the pack's version
    // and does not force a load.
    EXPECT_FALSE(page::IsLoadFromServer(dir, Pack(3)));
    EXPECT_EQ(dir.ReadText(kVersion).value(), "3");
    EXPECT_FALSE(page::IsLoadFromServer(dir, Pack(3)));
    // A raised version forces every preview; the file is brought up to it only afterwards.
    EXPECT_TRUE(page::IsLoadFromServer(dir, Pack(4)));
    // A mismatch only reports and leaves the old number. Were the new one written before the
    // previews are fetched, a broken-off fetch would leave old previews that look current.
    EXPECT_EQ(dir.ReadText(kVersion).value(), "3");
    page::RefreshVersionFile(dir, Pack(4));
    EXPECT_EQ(dir.ReadText(kVersion).value(), "4");
    EXPECT_FALSE(page::IsLoadFromServer(dir, Pack(4)));
}

TEST_F(PreviewCache, AVersionFileThatIsNoWholeNumberIsAMismatch) {
    ASSERT_TRUE(dir.MakeFolders("Lakes/thumb_s"));
    // Readers that skip leading blanks or stop at the first odd character would take " 3", "3x" or
    // the 3 with a line end for a match. The row of nines does not fit into 64 bits and must not
    // wrap round to some version.
    for (const char* text : {"", "3x", " 3", "three", "99999999999999999999", "3\n"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(dir.WriteFile(kVersion, std::string_view(text)));
        EXPECT_FALSE(page::IsVersionMatch(dir, kVersion, 3));
        // A file that cannot be read as a number forces the load, unlike a missing file, which is
        // simply written.
        EXPECT_TRUE(page::IsLoadFromServer(dir, Pack(3)));
    }
    ASSERT_TRUE(dir.WriteFile(kVersion, std::string_view("3")));
    EXPECT_TRUE(page::IsVersionMatch(dir, kVersion, 3));
}

// Previews are named by their place from 0, so the seventh is 6.jpg. The "-hd" stands only in the
// address: both resolutions are kept under the same folder and name on the disk.
TEST(PreviewAddresses, ByPlaceFromTheDeliveryNetworkTheHighResolutionOnesCachedUnderTheSameName) {
    EXPECT_EQ(page::PreviewUrl("https://cdn.example", Pack(1), false, 0),
              "https://cdn.example/packs/lakes/thumb_s/0.jpg");
    EXPECT_EQ(page::PreviewUrl("https://cdn.example", Pack(1), true, 6),
              "https://cdn.example/packs/lakes/thumb_s-hd/6.jpg");
    EXPECT_EQ(page::PreviewFolder(Pack(1)) + "/" + page::PreviewName(6), "Lakes/thumb_s/6.jpg");
}

}  // namespace
