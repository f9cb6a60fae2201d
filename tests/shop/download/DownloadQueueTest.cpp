// The pack download queue through its native downloader: getting packs, the head's progress,
// unpacking, the restarts, the failure state with Retry and the 25 s stop, the cancel, a damaged
// archive and a full disk, and the overlay's showing and hiding around it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/KTConstants.h"
#include "engine/core/World.h"
#include "shop/IKTPackDownloads.h"
#include "shop/download/DownloadFixture.h"
#include "shop/download/DownloadRules.h"

namespace download_testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using State = KTStoreKitHandler::State;

// The helpers here rest on the fixture's scripted downloader: a test queues replies with Reply(),
// and the queue acts on them when Poll() runs. A check placed between the two still sees the old
// state.
class DownloadQueue : public DownloadFixture {
  protected:
    // The path is relative to the data folder, and files and folders both count. That lets the
    // tests ask for an archive such as Birds/temp.zip and for the Birds/.unpack working folder in
    // the same way.
    bool Has(std::string_view path) { return fs::exists(game.dir().Root() / path); }
    // Fails the head's pictures archive as the downloader tells it, and lets the poll see it.
    void FailImages() {
        // The reason is sent before the completion, so the queue knows it when it decides between
        // a restart and a failure. The flag of DownloadImagesComplete means "there was an error":
        // "true" is the failure here, and the tests send "false" for an archive that came through.
        Reply("LogDownloadingError", "DownloadImage key: HTTP 500");
        Reply("DownloadImagesComplete", "true");
        Poll();
    }
    // Counts every DownloadImage call since the test began, restarts and later packs included, so
    // the expected numbers only grow within a test. The thumbnail calls are left out, which makes
    // one call equal one attempt at a pack.
    int ImageCalls() const {
        int n = 0;
        for (const auto& call : storage.calls) n += call.method == "DownloadImage";
        return n;
    }
};

// Follows one pack from the tap to "Download Complete". Birds has a record in two categories; the
// tap is on the second, and the checks on record 0 show that progress and completion reach the
// other one too.
TEST_F(DownloadQueue, AGetFetchesBothArchivesUnpacksThemAndMarksEveryRecordOfThePack) {
    Pack tapped = Record(kBirds, 1);
    Queue().RewardFreePack(tapped);

    // Both archives are asked for within RewardFreePack itself, before any poll, pictures first
    // and thumbnails second. Other tests lean on that order when they look at the last call.
    ASSERT_EQ(storage.calls.size(), 2u);
    // Only the key on the server carries the suffix. The destinations temp.zip and temp1.zip are
    // the same on both kinds of device, so the unpacking need not know which one was fetched.
    const std::string hd = hub->IsHDDevice() ? "-hd" : "";
    EXPECT_EQ(storage.calls[0].key, "packs/Birds/images" + hd + ".zip");
    EXPECT_EQ(storage.calls[0].destination, "Birds/temp.zip");
    EXPECT_EQ(storage.calls[1].key, "packs/Birds/thumb_c" + hd + ".zip");
    EXPECT_EQ(storage.calls[1].destination, "Birds/temp1.zip");
    EXPECT_EQ(CounterText(), "Downloading... 1 of 1");
    EXPECT_TRUE(Queue().IsOverlayShown());
    EXPECT_TRUE(Shown(Queue().cancelButton));
    EXPECT_TRUE(hub->IsInAppPurchase);
    EXPECT_TRUE(PlayerHas(kBirds));
    // The list is compared whole, so a second packing message for the same tap would fail here as
    // well.
    EXPECT_THAT(shop->packing, ElementsAre(std::string(KTConstants::DOWNLOADING_IN_BACKGROUNND)));

    Reply("UpdateImageProgress", "0.5");
    // With both archives at 0.5 the weighted sum is 0.5 too (2/3 of 0.5 plus 1/3 of 0.5), so the
    // expected value below does not depend on the weights.
    Reply("UpdateThumbProgress", "0.5");
    Poll();
    // Both records of the pack show it, whichever was tapped.
    EXPECT_FLOAT_EQ(Record(kBirds, 0)->Progress(), 0.5f);
    EXPECT_FLOAT_EQ(tapped->Progress(), 0.5f);
    Reply("UpdateImageProgress", "1");
    Reply("UpdateThumbProgress", "1");
    Poll();
    // Both archives at 1 add up to a full 1, but the unpacking is still to come. The record has to
    // stay under the cap so that a pack never looks finished before its files are in place.
    EXPECT_LT(tapped->Progress(), KTStoreKitHandler::kMaxShownProgress);

    Arrive("Birds");
    Poll();
    EXPECT_TRUE(Has("Birds/images/1.jpg"));
    EXPECT_TRUE(Has("Birds/thumb_c/1.jpg"));
    // Once the folders are in place the two archives and the working folder must be gone, or each
    // pack would go on taking its room on the disk twice.
    EXPECT_FALSE(Has("Birds/temp.zip"));
    EXPECT_FALSE(Has("Birds/temp1.zip"));
    EXPECT_FALSE(Has("Birds/.unpack"));
    // Completion has to reach the record in each category. One left in progress would keep its
    // tile waiting for a pack that is already there.
    for (int category : {0, 1}) {
        EXPECT_EQ(Record(kBirds, category)->Progress(), KTStoreKitHandler::kDoneProgress);
        EXPECT_FALSE(Record(kBirds, category)->IsDownloadinginProgress());
    }
    EXPECT_EQ(Queue().CurrentState(), State::Complete);
    EXPECT_EQ(CounterText(), "Download Complete");
    EXPECT_TRUE(Shown(Queue().playButton));
    EXPECT_FALSE(Shown(Queue().cancelButton));
    EXPECT_FALSE(Shown(Queue().blockingView));
    EXPECT_FALSE(hub->IsInAppPurchase);
    // The tapped record was that of category 1, yet the finished pack is handed out as the record
    // of category 0.
    EXPECT_EQ(Queue().GetDownloadedSubcatModel(), Record(kBirds, 0));
}

// One head downloads at a time and the others wait with the queued progress. The counter's first
// number is the place of the pack now loading, and its second is the number of packs got.
TEST_F(DownloadQueue, AQueueOfThreeDownloadsInTurnAndCountsAsItGoes) {
    Queue().RewardFreePack(Record(kBirds));
    Queue().RewardFreePack(Record(kTrees));
    Queue().RewardFreePack(Record(kSea));
    EXPECT_EQ(CounterText(), "Downloading... 1 of 3");
    EXPECT_EQ(ImageCalls(), 1) << "only the head downloads";
    // The first pack gets the "in background" message; those that join behind it get this one
    // instead.
    EXPECT_EQ(shop->packing.back(), KTConstants::INAPP_ADDED_IN_QUEUE);
    // Each of the three gets disables the shop's button once, also for the packs that only wait.
    EXPECT_EQ(shop->disabled, 3);
    EXPECT_FLOAT_EQ(Record(kSea)->Progress(), KTStoreKitHandler::kQueuedProgress);
    EXPECT_TRUE(Queue().IsSubcategoryInDownloadQueue(kSea));

    Arrive("Birds");
    // A single poll carries Birds through its unpacking and starts Trees, which is why the counter
    // and the last call already belong to Trees below.
    Poll();
    EXPECT_EQ(CounterText(), "Downloading... 2 of 3");
    // Thumbnails are the second request of a pair, so the last call of a freshly started head is
    // its temp1.zip.
    EXPECT_EQ(storage.calls.back().destination, "Trees/temp1.zip");
    Arrive("Trees");
    Poll();
    Arrive("Sea");
    Poll();
    EXPECT_EQ(CounterText(), "Download Complete");
    // After the last pack the counters are back at 0 packs and download 1. That pair still reads
    // "Download Complete", because the download number is above the pack count.
    EXPECT_EQ(Queue().PackCount(), 0);
    EXPECT_EQ(Queue().DownloadCount(), 1);
    EXPECT_EQ(Queue().GetDownloadedSubcatModel(), Record(kSea));
    EXPECT_FALSE(Queue().IsSubcategoryInDownloadQueue(kSea));
    for (const char* id : {kBirds, kTrees, kSea}) EXPECT_EQ(Record(id)->Progress(), 100.0f) << id;
}

// A pack that fails at the very start gets one first attempt and four restarts. After that the
// player has to choose Retry, or the stop clears the queue.
TEST_F(DownloadQueue, AnEarlyFailureIsTriedFiveTimesThenOffersRetryUntilTheStopAt25Seconds) {
    Queue().RewardFreePack(Record(kBirds));
    // Failures 1 to 4 each lead to a new attempt at once: after the first failure there are 2
    // picture calls, after the fourth there are 5.
    for (int attempt = 1; attempt < 5; ++attempt) {
        FailImages();
        ASSERT_EQ(Queue().CurrentState(), State::Downloading) << attempt;
        EXPECT_EQ(ImageCalls(), attempt + 1);
    }
    // The fifth failure finds no restart left, so the number of calls stays at 5 and the state
    // turns to Failed.
    FailImages();
    EXPECT_EQ(ImageCalls(), 5);
    EXPECT_EQ(Queue().CurrentState(), State::Failed);
    EXPECT_EQ(CounterText(), "Download failure");
    EXPECT_TRUE(Shown(Queue().retryButton));
    EXPECT_FALSE(Shown(Queue().cancelButton));
    EXPECT_FALSE(hub->IsInAppPurchase);
    // Only the pictures failed each time and the thumbnails were never reported as ended, so at
    // least one cancel is expected for each failed attempt. Without it an old thumbnail download
    // could write into the next attempt's archive.
    EXPECT_GE(storage.cancels, 5);

    // Retry within the 25 s: the same head again, with its restarts, and no stop.
    game.Seconds(20);
    // Pressed 20 s after the failure, while the stop is still 5 s away.
    Queue().RetryButtonClicked();
    EXPECT_EQ(CounterText(), "Downloading... 1 of 1");
    EXPECT_EQ(ImageCalls(), 6);
    // This makes 30 s since the failure. A stop that Retry had left running would have emptied the
    // queue by now.
    game.Seconds(10);
    EXPECT_EQ(Queue().CurrentState(), State::Downloading);

    // A failure past a tenth of the way fails at once, and the stop drops the queue 25 s later.
    Reply("UpdateImageProgress", "0.3");
    // The progress is taken in by its own poll before the failure comes, so the failure is judged
    // against it. With no thumbnails yet, 0.3 of the pictures weighs about 0.2 of the pack, which
    // is over the tenth.
    Poll();
    FailImages();
    EXPECT_EQ(Queue().CurrentState(), State::Failed);
    // Retry had given the head its restarts back, so it is the progress and not the number of
    // tries that rules out a seventh call.
    EXPECT_EQ(ImageCalls(), 6);
    // 24 s and then 1.5 s enclose the limit: the queue must still be there just before 25 s and
    // gone at 25.5 s.
    game.Seconds(24);
    EXPECT_EQ(Queue().CurrentState(), State::Failed);
    game.Seconds(1.5);
    EXPECT_EQ(Queue().CurrentState(), State::Idle);
    EXPECT_EQ(Queue().QueueLength(), 0u);
    // The stop leaves kClearedProgress on the record, while a confirmed cancel leaves
    // kCancelledProgress. The two endings stay distinguishable on the record.
    EXPECT_EQ(Record(kBirds)->Progress(), KTStoreKitHandler::kClearedProgress);
    EXPECT_FALSE(Queue().IsOverlayShown());
    EXPECT_TRUE(PlayerHas(kBirds)) << "a stopped pack stays the player's";
}

// Covers the cancel at four moments: answered with NO, confirmed while downloading, confirmed
// after the pack has finished, and confirmed just before the unpacking.
TEST_F(DownloadQueue, ACancelConfirmedDropsEveryPackAndWhatArrivesLaterCountsForNothing) {
    Queue().RewardFreePack(Record(kBirds));
    Queue().RewardFreePack(Record(kTrees));
    Queue().CancelButtonClicked();
    // The popup needs some game time to come up before its message can be read or answered.
    game.Seconds(0.5);
    EXPECT_EQ(PopupMessage(), KTConstants::CANCEL_DOWNLOADING);
    // NO leaves the queue as it was; the downloads went on meanwhile.
    AnswerPopup(false);
    // Both packs are still there, the head and the one waiting behind it.
    EXPECT_EQ(Queue().QueueLength(), 2u);
    EXPECT_EQ(Queue().CurrentState(), State::Downloading);
    EXPECT_TRUE(hub->IsInAppPurchase);

    Queue().CancelButtonClicked();
    game.Seconds(0.5);
    AnswerPopup(true);
    EXPECT_EQ(Queue().CurrentState(), State::Idle);
    EXPECT_EQ(Queue().QueueLength(), 0u);
    // The waiting pack is marked as well as the head, so neither record keeps a progress that
    // nothing would ever finish.
    EXPECT_EQ(Record(kBirds)->Progress(), KTStoreKitHandler::kCancelledProgress);
    EXPECT_EQ(Record(kTrees)->Progress(), KTStoreKitHandler::kCancelledProgress);
    EXPECT_FALSE(hub->IsInAppPurchase) << "a cancel must let heartbeats and reminders go on";
    EXPECT_FALSE(Queue().IsOverlayShown());
    EXPECT_GE(storage.cancels, 1);

    // The downloader's last words about the cancelled pack, after the cancel: nothing changes.
    Arrive("Birds");
    // Both archives are now on the disk and reported as whole, but the queue has no head for them.
    // Taking them in would unpack a pack the player has just cancelled.
    Poll();
    EXPECT_FALSE(Has("Birds/images"));
    EXPECT_EQ(Record(kBirds)->Progress(), KTStoreKitHandler::kCancelledProgress);

    // A cancel confirmed once the queue has finished, or while it unpacks, leaves nothing behind.
    Queue().RewardFreePack(Record(kSea));
    // The popup is opened while the pack still loads and is left unanswered, so that the pack can
    // finish underneath it.
    Queue().CancelButtonClicked();
    Arrive("Sea");
    Poll();
    Poll();
    ASSERT_EQ(Queue().CurrentState(), State::Complete);
    // The confirmation arrives in the Complete state. It clears the overlay's state, but the pack
    // that was already unpacked stays on the disk.
    AnswerPopup(true);
    EXPECT_EQ(Queue().CurrentState(), State::Idle);
    EXPECT_TRUE(Has("Sea/images/1.jpg"));

    // The answer comes while the archives wait the tenth of a second before they are unpacked.
    Queue().RewardFreePack(Record(kTrees));
    Queue().CancelButtonClicked();
    Arrive("Trees");
    // Steps 0.55 s of game time in place of Poll(), to stop inside the short wait between seeing
    // the archives and unpacking them. The assertion after it makes sure that moment was really
    // hit.
    game.Seconds(0.55);
    ASSERT_EQ(Queue().CurrentState(), State::Unpacking);
    // Goes straight to the queue's handler, so the answer falls within the Unpacking state just
    // checked.
    Queue().OKButtonPressed();
    // Long enough for the delayed unpacking to come due. It must find itself cancelled, or
    // Trees/images would appear after all.
    game.Seconds(0.5);
    EXPECT_EQ(Queue().CurrentState(), State::Idle);
    EXPECT_EQ(Record(kTrees)->Progress(), KTStoreKitHandler::kCancelledProgress);
    EXPECT_FALSE(Shown(Queue().blockingView));
    EXPECT_FALSE(Has("Trees/images"));
    EXPECT_FALSE(hub->IsInAppPurchase);
}

// A pack is replaced as a whole or not at all. Files of an earlier copy carry recognisable texts,
// so a folder that was touched too early shows up by its content.
TEST_F(DownloadQueue, HalfAPackNeverCountsAsDownloadedAndAnEarlierCopyStays) {
    // An earlier copy of the pack, which a damaged or incomplete download must not touch.
    ASSERT_TRUE(game.dir().MakeFolders("Birds/images"));
    ASSERT_TRUE(game.dir().MakeFolders("Birds/thumb_c"));
    ASSERT_TRUE(game.dir().WriteFile("Birds/images/1.jpg", "earlier images"));
    ASSERT_TRUE(game.dir().WriteFile("Birds/thumb_c/1.jpg", "earlier thumb_c"));
    // Each case damages one archive and leaves the other whole, so neither order of unpacking can
    // hide a half-replaced pack.
    struct Case {
        const char* what;
        bool imagesWhole, thumbsWhole;
    };
    for (const Case& c : {Case{"damaged pictures", false, true}, Case{"damaged thumbnails", true, false}}) {
        SCOPED_TRACE(c.what);
        Queue().RewardFreePack(Record(kBirds));
        // The archives are written and then reported without an error, so the downloader sees
        // nothing wrong. The damage comes to light only when they are unpacked.
        WriteArchives("Birds", c.imagesWhole, c.thumbsWhole);
        Reply("DownloadImagesComplete", "false");
        Reply("DownloadThumbsComplete", "false");
        Poll();
        EXPECT_EQ(Queue().CurrentState(), State::Failed);
        EXPECT_TRUE(Shown(Queue().retryButton));
        EXPECT_FALSE(Shown(Queue().blockingView));
        EXPECT_EQ(game.dir().ReadText("Birds/images/1.jpg").value(), "earlier images");
        // In the case with whole pictures and damaged thumbnails both folders must still hold the
        // earlier files. So neither may be moved into place until both archives have been
        // unpacked.
        EXPECT_EQ(game.dir().ReadText("Birds/thumb_c/1.jpg").value(), "earlier thumb_c");
        EXPECT_FALSE(Has("Birds/.unpack"));
        // Failed is not the end for the record: it stays in progress as long as Retry can still
        // come.
        EXPECT_TRUE(Record(kBirds)->IsDownloadinginProgress());
        // Past the 25 s stop, so the queue is empty again and the next case starts afresh with the
        // same pack.
        game.Seconds(26);
        EXPECT_EQ(Record(kBirds)->Progress(), KTStoreKitHandler::kClearedProgress);
    }

    // Whole archives, and Retry: the new copy takes the earlier one's place.
    Queue().RewardFreePack(Record(kBirds));
    // Damaged pictures bring the queue to Failed first. The new copy must then come from Retry,
    // with the earlier copy still on the disk to be replaced.
    WriteArchives("Birds", false, true);
    Reply("DownloadImagesComplete", "false");
    Reply("DownloadThumbsComplete", "false");
    Poll();
    ASSERT_EQ(Queue().CurrentState(), State::Failed);
    Queue().RetryButtonClicked();
    Arrive("Birds");
    Poll();
    EXPECT_EQ(Queue().CurrentState(), State::Complete);
    EXPECT_EQ(game.dir().ReadText("Birds/images/1.jpg").value(), "new images");
    EXPECT_EQ(game.dir().ReadText("Birds/thumb_c/1.jpg").value(), "new thumb_c");
}

// A full disk can show itself in the unpacking or in the download. Both must end in Failed with
// the disk message, since trying again would meet the same full disk.
TEST_F(DownloadQueue, AFullDiskIsToldWhileUnpackingAndWhileDownloadingWithoutRestarts) {
    // The unpack's disk fills up.
    Queue().extractArchive = [](const fs::path&, const fs::path& target) -> platform::Status {
        // Returns the DiskFull error without writing a thing. It is the kind of the error, passed
        // on by the queue, that leads to the disk message.
        return platform::MakeError(platform::ErrorKind::DiskFull, "disk full: write " + target.string());
    };
    Queue().RewardFreePack(Record(kBirds));
    Arrive("Birds");
    Poll();
    game.Seconds(0.5);
    EXPECT_EQ(Queue().CurrentState(), State::Failed);
    EXPECT_EQ(PopupMessage(), KTConstants::DISK_FULL_ERROR);
    EXPECT_FALSE(Has("Birds/images"));
    AnswerPopup(true);
    // The shop's button was disabled by the get; the answer to this popup enables it again,
    // exactly once.
    EXPECT_EQ(shop->enabled, 1) << "OK lets the player get a pack again";
    EXPECT_EQ(Queue().CurrentState(), State::Failed) << "the popup's OK is no cancel";

    // The download's: the system said so while the archive was written. No restart can help.
    game.Seconds(26);
    // Takes the failing unpack away again, so that the second half meets a full disk through the
    // downloader's report alone.
    Queue().extractArchive = nullptr;
    Queue().RewardFreePack(Record(kTrees));
    // The known reason stands in the middle, after the name of the object and before ": write". It
    // therefore has to be looked for inside the text and not compared with the whole of it.
    Reply("LogDownloadingError", "DownloadImage packs/Trees/images.zip: " +
                                     std::string(platform::desktop::kDiskFullReason) + ": write");
    Reply("DownloadImagesComplete", "true");
    Poll();
    game.Seconds(0.5);
    EXPECT_EQ(Queue().CurrentState(), State::Failed);
    // One call for Birds and one for Trees. Trees failed with no progress and no restart used,
    // which would otherwise have started it again.
    EXPECT_EQ(ImageCalls(), 2);
    EXPECT_EQ(PopupMessage(), KTConstants::DISK_FULL_ERROR);
}

// With no user model there is nobody to note the pack for. The queue has to skip that step and
// still fetch and unpack.
TEST_F(DownloadQueue, GettingAPackWithNoPlayerStillDownloadsIt) {
    hub->UserModel = nullptr;
    Queue().RewardFreePack(Record(kSea));
    Arrive("Sea");
    Poll();
    EXPECT_EQ(Queue().CurrentState(), State::Complete);
    EXPECT_TRUE(Has("Sea/images/1.jpg"));
}

// Leaving the menu hides the overlay without touching the queue behind it. Coming back shows the
// same download again, with the blocker down even though it was up when the overlay went away.
TEST_F(DownloadQueue, TheOverlayHidesForAPuzzleAndComesBackWithItsBlockerLowered) {
    Queue().SetDownloadBlocker(true);
    EXPECT_FALSE(Shown(Queue()._downloadBlocker)) << "no blocker while the overlay is hidden";
    Queue().RewardFreePack(Record(kBirds));
    Queue().SetDownloadBlocker(true);
    EXPECT_TRUE(Shown(Queue()._downloadBlocker));

    // This signal alone hides the overlay: the test calls no hiding method of the queue.
    hub->leavingMenu.raise();
    EXPECT_FALSE(Queue().IsOverlayShown());
    // Hiding also moves the anchor to its hidden height, and showing has to bring it back to
    // kShownY. Switching the overlay on alone would leave it at the hidden place.
    EXPECT_EQ(Queue().anchor->transform().anchoredPosition().y, KTStoreKitHandler::kHiddenY);
    Reply("UpdateImageProgress", "0.6");
    Poll();
    EXPECT_EQ(Queue().CurrentState(), State::Downloading) << "the downloads go on";

    Queue().ShowProgressBarOnSceneChange();
    EXPECT_TRUE(Queue().IsOverlayShown());
    EXPECT_EQ(Queue().anchor->transform().anchoredPosition().y, KTStoreKitHandler::kShownY);
    EXPECT_FALSE(Shown(Queue()._downloadBlocker));
    EXPECT_EQ(CounterText(), "Downloading... 1 of 1");

    // A reset while a pack is left to download changes nothing.
    Queue().ResetProgressBar();
    EXPECT_TRUE(Queue().IsOverlayShown());
}

TEST_F(DownloadQueue, PlayOpensThePackThatCompletedAndOnlyThatPackResetsTheOverlay) {
    Queue().RewardFreePack(Record(kTrees));
    Arrive("Trees");
    Poll();
    ASSERT_EQ(Queue().CurrentState(), State::Complete);
    // Another pack is opened in the shop while Trees waits to be played, so the finished pack's
    // Play button must stay.
    Queue().SubcategorySelected(Record(kSea));
    EXPECT_TRUE(Queue().IsOverlayShown());
    Queue().PlayButtonClicked();
    // The pack opened is the one that completed, not Sea, which was selected last.
    EXPECT_THAT(shop->opened, ElementsAre(std::string(kTrees) + " Play"));
    EXPECT_FALSE(Queue().IsOverlayShown());
    EXPECT_FALSE(Shown(Queue().playButton));
    EXPECT_EQ(CounterText(), "");

    Queue().RewardFreePack(Record(kSea));
    Arrive("Sea");
    Poll();
    // Selecting the finished pack itself has the effect of Play on the overlay: it is reset and
    // the queue goes back to Idle.
    Queue().SubcategorySelected(Record(kSea));
    EXPECT_FALSE(Queue().IsOverlayShown());
    EXPECT_EQ(Queue().CurrentState(), State::Idle);
}

// The list of asks must hold one true and one false for each stretch of downloads. A second true
// would mean the request is made for each head, and a missing false would keep the screen on for
// good.
TEST_F(DownloadQueue, TheScreenStaysAwakeFromTheFirstHeadUntilTheOverlayIsReset) {
    using Awake = std::vector<bool>;
    // Two packs in turn, a restart, and "Download Complete" on the overlay: one ask, still held.
    Queue().RewardFreePack(Record(kBirds));
    Queue().RewardFreePack(Record(kTrees));
    // Birds fails before any progress, so it restarts on its own. Neither this nor the change to
    // Trees may ask a second time.
    FailImages();
    Arrive("Birds");
    Poll();
    Arrive("Trees");
    Poll();
    ASSERT_EQ(Queue().CurrentState(), State::Complete);
    EXPECT_EQ(game.screenAwake, Awake{true});
    Queue().PlayButtonClicked();
    // The brackets around the list keep its comma from splitting the macro's arguments.
    EXPECT_EQ(game.screenAwake, (Awake{true, false}));

    // The stop 25 s after a failure, and a confirmed cancel, let the screen sleep again.
    game.screenAwake.clear();
    Queue().RewardFreePack(Record(kSea));
    Reply("UpdateImageProgress", "0.5");
    Poll();
    // At 0.5 of the pictures the head is past the tenth, so one failure is enough to reach Failed
    // without going through the restarts.
    FailImages();
    ASSERT_EQ(Queue().CurrentState(), State::Failed);
    EXPECT_EQ(game.screenAwake, Awake{true}) << "Retry may still come";
    // Uses the queue's own limit plus a second, so this step follows the constant if it changes.
    game.Seconds(KTStoreKitHandler::kStopAfterFailureSeconds + 1);
    EXPECT_EQ(game.screenAwake, (Awake{true, false}));

    game.screenAwake.clear();
    Queue().RewardFreePack(Record(kSea));
    Queue().CancelButtonClicked();
    game.Seconds(0.5);
    AnswerPopup(true);
    EXPECT_EQ(game.screenAwake, (Awake{true, false}));
}

// The shop knows the queue only as the IKTPackDownloads service found on the hub. These calls take
// that way instead of the fixture's direct access.
TEST_F(DownloadQueue, TheShopFrontReachesTheQueueThroughTheHub) {
    IKTPackDownloads* downloads = hub->Service<IKTPackDownloads>();
    ASSERT_TRUE(downloads);
    // From a tile: the pack page does not pack its strip for it.
    downloads->RewardFreePack(Record(kTrees), true);
    // The flag true marks a get from a tile. The queue takes the pack as usual but sends the pack
    // page no packing message.
    EXPECT_TRUE(shop->packing.empty());
    EXPECT_EQ(Queue().QueueLength(), 1u);
    Arrive("Trees");
    Poll();
    downloads->SubcategorySelected(*Record(kSea));
    EXPECT_TRUE(Queue().IsOverlayShown());
    downloads->ResetIfShowing(*Record(kSea));
    EXPECT_TRUE(Queue().IsOverlayShown()) << "another pack's delete leaves the overlay";
    // The finished pack's own record goes back in, so this is the delete that must clear the
    // overlay.
    downloads->ResetIfShowing(*Queue().GetDownloadedSubcatModel());
    EXPECT_FALSE(Queue().IsOverlayShown());

    // A pack deleted from its tile under its other category is the same pack.
    downloads->RewardFreePack(Record(kBirds, 0), true);
    Arrive("Birds");
    Poll();
    ASSERT_TRUE(Queue().IsOverlayShown());
    // The pack was got through its record in category 0 and is deleted through the one in category
    // 1. The match must therefore go by the pack and not by the record object.
    downloads->ResetIfShowing(*Record(kBirds, 1));
    EXPECT_FALSE(Queue().IsOverlayShown());
}

// One call for each change, with no pack in the queue: the downloader is told even when nothing is
// loading.
TEST_F(DownloadQueue, EveryPauseAndResumeReachesTheDownloader) {
    game.world().app().pause(true);
    game.world().app().pause(false);
    EXPECT_EQ(storage.pauses, 1);
    EXPECT_EQ(storage.resumes, 1);
}

}  // namespace
}  // namespace download_testing
