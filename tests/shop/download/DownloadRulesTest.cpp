/*
 * Checks the download queue's decisions as plain functions, with no downloader, no clock and no
 * files. The rules meet in the queue: progress replies are read and weighted, the last progress
 * then decides whether an archive error restarts the head, and the reason's text can overrule
 * that. The restart limits are taken from KTStoreKitHandler, while the rows of the table are
 * written for a tenth and four restarts and must be changed along with them.
 */
#include <gtest/gtest.h>

#include "shop/download/DownloadRules.h"
#include "shop/download/KTStoreKitHandler.h"

namespace shop::download {
namespace {

// All four rows fit one comparison: the text is "Download Complete" once downloadCount is above
// packCount. With 3 packs, 2 is the second one loading and 4 means the third has arrived; 0 and 1
// is the pair left after the counters were reset.
TEST(DownloadRules, TheCounterSaysCompleteOnceEveryPackGotHasArrived) {
    struct Case {
        int packCount, downloadCount;
        const char* text;
    };
    for (const Case& c : {Case{1, 1, "Downloading... 1 of 1"}, Case{3, 2, "Downloading... 2 of 3"},
                          Case{3, 4, "Download Complete"}, Case{0, 1, "Download Complete"}}) {
        EXPECT_EQ(CounterText(c.packCount, c.downloadCount), c.text) << c.packCount << " " << c.downloadCount;
    }
}

TEST(DownloadRules, ThePicturesWeighTwoThirdsOfTheProgress) {
    EXPECT_FLOAT_EQ(CombinedProgress(0.5f, 0.5f), 0.5f);
    // One archive alone shows its weight: whole pictures give 2/3 and whole thumbnails 1/3,
    // together exactly a full pack. The tolerance covers the four decimals written here.
    EXPECT_NEAR(CombinedProgress(1, 0), 0.6667f, 1e-4f);
    EXPECT_NEAR(CombinedProgress(0, 1), 0.3333f, 1e-4f);
}

TEST(DownloadRules, AnArchiveErrorRestartsOnlyAnEarlyHeadWithRestartsLeftAndSpaceOnTheDisk) {
    constexpr float kTenth = KTStoreKitHandler::kRestartBelowProgress;
    constexpr int kRestarts = KTStoreKitHandler::kMaxAutomaticRestarts;
    struct Case {
        float last;
        // Restarts already used, not attempts: 3 leaves one more, while 4 means the first attempt
        // and all four restarts are spent.
        int tries;
        bool diskFull;
        AfterArchiveError expected;
    };
    for (const Case& c : {Case{0, 0, false, AfterArchiveError::Restart},
                          Case{0.1f, 3, false, AfterArchiveError::Restart},  // exactly a tenth still restarts
                          Case{0.1001f, 0, false, AfterArchiveError::Fail},
                          Case{0, 4, false, AfterArchiveError::Fail},  // five attempts in all
                          Case{0, 0, true, AfterArchiveError::Fail}}) {
        // The disk-full row has no progress and no tries, like the first row that restarts, so
        // only the flag can turn its result into Fail.
        EXPECT_EQ(DecideAfterArchiveError(c.last, c.tries, c.diskFull, kTenth, kRestarts), c.expected)
            << c.last << " " << c.tries << " " << c.diskFull;
    }
}

TEST(DownloadRules, ProgressRepliesAreDecimalFractionsAndAnythingElseIsNone) {
    // 0.4375 is 7/16 and has an exact binary form, so a plain comparison is enough.
    EXPECT_EQ(ReadProgress("0.4375"), 0.4375f);
    EXPECT_EQ(ReadProgress("1"), 1.0f);
    // Some number readers accept "nan" and "inf", or stop at the x of "0.5x" and return 0.5. The
    // whole reply must be a finite number, or a bad value would get into the progress sums.
    for (const char* bad : {"", "half", "0.5x", "nan", "inf"}) EXPECT_FALSE(ReadProgress(bad)) << bad;
}

TEST(DownloadRules, AFullDiskIsReadFromTheDownloadersReason) {
    // The phrase is found in the middle, with the object's name before it and a byte count after
    // it.
    EXPECT_TRUE(IsDiskFullReason("DownloadImage packs/a/images.zip: the disk is full: 10 bytes to come"));
    EXPECT_FALSE(IsDiskFullReason("DownloadImage packs/a/images.zip: HTTP 403: SignatureDoesNotMatch"));
}

}  // namespace
}  // namespace shop::download
