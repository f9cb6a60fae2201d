// What the play popups show for a picture's progress: the bars and the New or Continue button of
// the difficulty popup for each rotation and clock, and the continue popup's rows and their order.
#include <gtest/gtest.h>

#include "menus/DifficultyRules.h"
#include "play/KTProgressModel.h"

namespace {

using menus::BarShown;
using play::KTProgressModel;
using play::KTPuzzleType;

// Checks the functions that turn a picture's saved progress into what the two play popups show. A
// test fills a KTProgressModel with SetProgress, giving piece count, rotation, clock and pieces
// placed, then passes it to DifficultyViewFor or InProgressRowsFor. Bars stand in order of piece
// count, so index 0 is 42, 2 is 143 and 3 is 288, and a value is a fraction: 21 of 42 gives 0.5.
TEST(DifficultyView, TheChosenVariantOffersContinueAndEveryBarFollowsRotationAndClock) {
    KTProgressModel record("Birds_7");
    record.SetProgress(KTPuzzleType::x42, true, false, 21);
    record.SetProgress(KTPuzzleType::x143, true, false, 13);
    record.SetProgress(KTPuzzleType::x288, false, true, 100);

    menus::DifficultyView rotatedNoClock = menus::DifficultyViewFor(&record, 42, true, false);
    EXPECT_EQ(rotatedNoClock.offerContinue, true);
    EXPECT_EQ(rotatedNoClock.bars[0].change, BarShown::Change::Show);
    EXPECT_FLOAT_EQ(rotatedNoClock.bars[0].value, 0.5f);
    EXPECT_EQ(rotatedNoClock.bars[1].change, BarShown::Change::Clear);
    EXPECT_FLOAT_EQ(rotatedNoClock.bars[2].value, 13 / 143.0f);
    // The 288 record is upright with the clock on, so it does not count for a rotated game without
    // the clock.
    EXPECT_EQ(rotatedNoClock.bars[3].change, BarShown::Change::Clear);

    menus::DifficultyView withClock = menus::DifficultyViewFor(&record, 42, true, true);
    EXPECT_EQ(withClock.offerContinue, false) << "the same count with the clock on is a new game";
    EXPECT_EQ(withClock.bars[0].change, BarShown::Change::Clear);

    // The button depends on the chosen count, 72, which has no record here; the bars do not, so
    // the 288 bar still shows.
    menus::DifficultyView upright = menus::DifficultyViewFor(&record, 72, false, true);
    EXPECT_EQ(upright.offerContinue, false);
    EXPECT_EQ(upright.bars[3].change, BarShown::Change::Show);
    EXPECT_FLOAT_EQ(upright.bars[3].value, 100 / 288.0f);
}

TEST(DifficultyView, WithoutARecordOnlyTheChosenRowChanges) {
    menus::DifficultyView view = menus::DifficultyViewFor(nullptr, 143, true, false);
    EXPECT_EQ(view.offerContinue, false);
    // Index 2 is the chosen 143. Keep differs from Clear: such a bar stays as it was.
    for (std::size_t i = 0; i < view.bars.size(); ++i)
        EXPECT_EQ(view.bars[i].change, i == 2 ? BarShown::Change::Clear : BarShown::Change::Keep) << i;
    EXPECT_FALSE(menus::DifficultyViewFor(nullptr, 100, true, false).offerContinue) << "no such count";
}

TEST(DifficultyView, ShadowsAreForTheThreeSmallerCounts) {
    // The result is optional and may be dereferenced just for counts that exist; 99 gives an empty
    // one.
    for (int pieces : {42, 72, 143})
        EXPECT_TRUE(menus::ShadowsSupportedFor(*menus::PuzzleTypeForPieces(pieces)));
    for (int pieces : {288, 550})
        EXPECT_FALSE(menus::ShadowsSupportedFor(*menus::PuzzleTypeForPieces(pieces)));
    EXPECT_FALSE(menus::PuzzleTypeForPieces(99));
}

TEST(ContinueRows, OneRowPerVariantInProgressInDifficultyThenRotationThenClockOrder) {
    KTProgressModel record("Birds_7");
    // Saved hardest first and upright before rotated, so the order checked below cannot come from
    // the order of saving.
    record.SetProgress(KTPuzzleType::x550, true, true, 55);
    record.SetProgress(KTPuzzleType::x72, false, false, 36);
    record.SetProgress(KTPuzzleType::x72, true, false, 9);
    const auto rows = menus::InProgressRowsFor(&record);
    ASSERT_EQ(rows.size(), 3u);
    // Rows are numbered from 1 after sorting.
    EXPECT_EQ(rows[0].Number(), 1);
    EXPECT_EQ(rows[0].Type(), KTPuzzleType::x72);
    EXPECT_TRUE(rows[0].Rotation());
    EXPECT_FLOAT_EQ(rows[0].Progress(), 9 / 72.0f);
    EXPECT_FALSE(rows[1].Rotation());
    EXPECT_FALSE(rows[1].Timer());
    EXPECT_EQ(rows[2].Number(), 3);
    EXPECT_EQ(rows[2].Type(), KTPuzzleType::x550);
    EXPECT_TRUE(rows[2].Timer());
    EXPECT_TRUE(menus::InProgressRowsFor(nullptr).empty());
    // The temporary record lives to the end of the full expression, long enough for the call. A
    // record without progress gives no rows, just as null does.
    EXPECT_TRUE(menus::InProgressRowsFor(&*std::make_unique<KTProgressModel>("Birds_1")).empty());
}

}  // namespace
