/*
 * Checks the per-puzzle progress record, which holds one counter for each mix of difficulty,
 * rotation and clock. A counter goes from 0 to 1 when a game starts, gains one with each join and
 * falls back to 0 when it reaches the piece count, so 0 means not in progress. The same three
 * choices pick the counter, the fraction done and the snapshot's file name. The last test takes
 * the record through JSON and back, with gaps in the input read as zero.
 */
#include "play/KTProgressModel.h"

#include <gtest/gtest.h>

#include "platform/JsonWriter.h"

using play::KTProgressModel;
using play::KTPuzzleType;

namespace {

TEST(KTProgressModel, ACounterStartsAtOneGainsAJoinEachAndEndsAtZero) {
    KTProgressModel record("Birds_7");
    EXPECT_FALSE(record.IsAnyPuzzleInProgress());
    record.UpdateProgress(KTPuzzleType::x42, true, false);  // started
    EXPECT_TRUE(record.IsPuzzleInProgress(KTPuzzleType::x42, true, false));
    // 1 for the start and 40 joins make 41, one short of the 42 pieces.
    for (int join = 0; join < 40; ++join) record.UpdateProgress(KTPuzzleType::x42, true, false);
    EXPECT_EQ(record.Counter(KTPuzzleType::x42, true, false), 41);
    record.UpdateProgress(KTPuzzleType::x42, true, false);  // the 41st join completes the picture
    EXPECT_EQ(record.Counter(KTPuzzleType::x42, true, false), 0);
    EXPECT_FALSE(record.IsPuzzleInProgress(KTPuzzleType::x42, true, false));
    EXPECT_FALSE(record.IsAnyPuzzleInProgress());
}

TEST(KTProgressModel, TheTwentyCountersAreIndependent) {
    KTProgressModel record("Birds_7");
    int value = 1;
    for (int t = 0; t < play::NUMBER_OF_PUZZLE_TYPES; ++t) {
        for (bool rotation : {false, true}) {
            // Five difficulties by two by two take the values 1 to 20, each used once, so two
            // variants sharing or swapping a counter would show up on reading back.
            for (bool clock : {false, true})
                record.SetProgress(static_cast<KTPuzzleType>(t), rotation, clock, value++);
        }
    }
    value = 1;
    for (int t = 0; t < play::NUMBER_OF_PUZZLE_TYPES; ++t) {
        for (bool rotation : {false, true}) {
            for (bool clock : {false, true})
                EXPECT_EQ(record.Counter(static_cast<KTPuzzleType>(t), rotation, clock), value++);
        }
    }
    // Difficulty number 2 starts after 2 x 4 = 8 values; rotation on with the clock on is the
    // fourth of its group, so 12. In the field names r is rotation on, s off, t clock on, nt off.
    EXPECT_EQ(record.x143.progress_r_t, 12);
    EXPECT_EQ(record.x42.progress_s_t, 2);
}

TEST(KTProgressModel, ProgressIsTheCounterOverThePieceCount) {
    KTProgressModel record("Birds_7");
    record.SetProgress(KTPuzzleType::x550, false, true, 275);
    // 275 of 550 pieces is one half.
    EXPECT_FLOAT_EQ(record.GetProgress(KTPuzzleType::x550, false, true), 0.5f);
    record.SetProgress(KTPuzzleType::x288, false, true, 288);  // a complete board is no progress
    EXPECT_EQ(record.Counter(KTPuzzleType::x288, false, true), 0);
    // A difficulty outside the five changes nothing and is never in progress.
    const auto bad = static_cast<KTPuzzleType>(7);
    record.UpdateProgress(bad, true, true);
    record.ResetProgress(bad, true, true);
    EXPECT_FALSE(record.IsPuzzleInProgress(bad, true, true));
    EXPECT_EQ(record.GetProgress(bad, true, true), 0);
}

TEST(KTProgressModel, TheSnapshotFileIsNamedByTheChosenVariant) {
    const KTProgressModel record("Birds_7");
    struct Case {
        play::PuzzleVariant variant;
        const char* name;
    };
    // The name is the puzzle id, the piece count, then r or s for rotation joined to t or nt for
    // the clock.
    const Case cases[] = {
        {{KTPuzzleType::x143, true, false}, "Birds_7_143_rnt"},
        {{KTPuzzleType::x42, false, true}, "Birds_7_42_st"},
        {{KTPuzzleType::x550, true, false}, "Birds_7_550_rnt"},
        {{KTPuzzleType::x288, true, true}, "Birds_7_288_rt"},
    };
    for (const Case& c : cases) EXPECT_EQ(record.GetFileNameForPuzzle(c.variant), c.name);
}

TEST(KTProgressModel, WritesEveryCounterAsTextInItsOrderAndReadsMissingDifficultiesAsZero) {
    // The key order counts, since the comparison is of whole texts: both counters without the
    // clock come before the two with it.
    const std::string text =
        R"({"progress":{"42":{"progress_s_nt":"0", "progress_r_nt":"5", "progress_s_t":"0", "progress_r_t":"0"}, )"
        R"("72":{"progress_s_nt":"0", "progress_r_nt":"0", "progress_s_t":"0", "progress_r_t":"0"}, )"
        R"("143":{"progress_s_nt":"0", "progress_r_nt":"0", "progress_s_t":"0", "progress_r_t":"0"}, )"
        R"("288":{"progress_s_nt":"0", "progress_r_nt":"0", "progress_s_t":"0", "progress_r_t":"0"}, )"
        R"("550":{"progress_s_nt":"0", "progress_r_nt":"0", "progress_s_t":"12", "progress_r_t":"0"}, )"
        R"("puzzle_id":"Birds_7"}})";
    // "288" empty, "143" missing, "72" no object, a counter that is no number.
    const std::string sparse =
        R"({"42":{"progress_r_nt":"5"}, "72":"x", "288":{}, )"
        R"("550":{"progress_s_t":"12", "progress_r_t":"many"}, "puzzle_id":"Birds_7"})";
    // FromJson takes the object inside "progress", not the wrapper that ToJsonNode adds; the
    // sparse text is therefore passed as it is, and the full text below goes through
    // at("progress").
    const KTProgressModel record = KTProgressModel::FromJson(*platform::json::Parse(sparse));
    EXPECT_EQ(platform::json::WriteSaved(record.ToJsonNode()), text);
    const KTProgressModel again = KTProgressModel::FromJson(platform::json::Parse(text)->at("progress"));
    // Reading the written text and writing it again has to change nothing.
    EXPECT_EQ(platform::json::WriteSaved(again.ToJsonNode()), text);
    EXPECT_EQ(KTProgressModel::FromJson(platform::Json::object()).puzzleId, "");
}

}  // namespace
