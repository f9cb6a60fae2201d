// The queue's plain HTTP mode, the sliders that follow a pack, and the queued downloader of the
// hub: all against scripted storage answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/KTConstants.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/widgets/Button.h"
#include "platform/ZipWriter.h"
#include "shop/download/DownloadFixture.h"
#include "shop/download/ImageDownloadScript.h"
#include "shop/download/KTImageDownloader.h"
#include "shop/download/KTSubcategoryProgress.h"
#include "support/ScriptedTransport.h"

namespace download_testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using State = KTStoreKitHandler::State;

// Returns the bytes of a zip with the single entry inner/1.jpg; the scratch folder must exist
// already. EXPECT is used because ASSERT cannot stand in a function that returns a value.
std::string ZipWith(const fs::path& scratch, const std::string& inner) {
    const fs::path file = scratch / (inner + ".zip");
    auto zip = platform::ZipWriter::Create(file);
    EXPECT_TRUE(zip && zip->AddBytes(inner + "/1.jpg", "picture") && zip->Finish());
    // Read only after Finish, since a zip's directory is written last, and in binary mode so that
    // no byte is translated.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HttpDownloads : public DownloadFixture {
  protected:
    HttpDownloads() : DownloadFixture(std::make_shared<testing_support::ScriptedTransport>(), true) {
        // The transport was moved into the game, so it is fetched back from the context. The
        // static cast holds because the line above created exactly this type.
        storageAnswers = std::static_pointer_cast<testing_support::ScriptedTransport>(game.context.transport);
        hub->Constants().STORAGE_HOST = "storage.invalid";
        hub->Constants().SetBucket("bucket");
        scratch = game.dir().Root() / "scratch";
        fs::create_directories(scratch);
    }
    // The fragments leave out the end of the address, so "packs/Birds/images" fits both images.zip
    // and images-hd.zip.
    void AnswerPack(const std::string& folder) {
        storageAnswers->Answer("packs/" + folder + "/images", 200, ZipWith(scratch, "images"));
        storageAnswers->Answer("packs/" + folder + "/thumb_c", 200, ZipWith(scratch, "thumb_c"));
    }
    std::shared_ptr<testing_support::ScriptedTransport> storageAnswers;
    fs::path scratch;
};

TEST_F(HttpDownloads, ThePlainHttpModeFetchesBothArchivesFromTheStorageAndUnpacksThem) {
    EXPECT_FALSE(Queue().GetIsDevice()) << "the settings chose plain HTTP";
    AnswerPack("Birds");
    Queue().RewardFreePack(Record(kBirds));
    EXPECT_TRUE(storage.calls.empty()) << "the native downloader is not asked";
    game.Seconds(1.5);
    EXPECT_EQ(Queue().CurrentState(), State::Complete);
    EXPECT_TRUE(fs::exists(game.dir().Root() / "Birds/images/1.jpg"));
    EXPECT_TRUE(fs::exists(game.dir().Root() / "Birds/thumb_c/1.jpg"));
    // One request for each archive and no repeats; the images are asked for first.
    ASSERT_EQ(storageAnswers->seen.size(), 2u);
    EXPECT_EQ(storageAnswers->seen[0], "GET " + hub->Constants().AWS_S3_URL + "packs/Birds/images" +
                                           (hub->IsHDDevice() ? "-hd" : "") + ".zip");
}

TEST_F(HttpDownloads, AFetchOfACancelledAttemptThatAnswersLateCountsForNothing) {
    // The fragment covers both archives of Birds, so the attempt is still open when it is
    // cancelled.
    storageAnswers->Hold("packs/Birds/");
    Queue().RewardFreePack(Record(kBirds));
    game.Step();
    Queue().CancelButtonClicked();
    game.Seconds(0.5);
    // The click on cancel needs this confirmation; the state is checked for Idle only after it.
    Queue().OKButtonPressed();
    ASSERT_EQ(Queue().CurrentState(), State::Idle);

    storageAnswers->Forget();
    storageAnswers->Hold("packs/Sea/");
    Queue().RewardFreePack(Record(kSea));
    game.Step();
    // The late answer is a whole archive on purpose: were it accepted, Birds/images would appear
    // and the check below would fail. A broken one would leave no folder either way and prove
    // nothing.
    storageAnswers->AnswerHeld(200, ZipWith(scratch, "images"));
    game.Seconds(1.5);
    EXPECT_FALSE(fs::exists(game.dir().Root() / "Birds/images"));
    EXPECT_EQ(Record(kBirds)->Progress(), KTStoreKitHandler::kCancelledProgress);
}

// One fragment refuses both archives. The refusal must end in Failed, not Idle as after a cancel,
// and its XML body must not leave an images folder behind.
TEST_F(HttpDownloads, AStorageRefusalIsAFailureOfTheHead) {
    storageAnswers->Answer("packs/Trees/", 403, "<Error><Code>AccessDenied</Code></Error>");
    Queue().RewardFreePack(Record(kTrees));
    game.Seconds(5 * 0.6 + 1);
    EXPECT_EQ(Queue().CurrentState(), State::Failed);
    EXPECT_FALSE(fs::exists(game.dir().Root() / "Trees/images"));
}

// A pack tile's slider and what it is told.
class Tile : public engine::Component, public SubcategoryDownloadProgressDelegate {
  public:
    // A list and not just the last value, so that a second call shows up as an extra element.
    std::vector<int> told;
    void OnDownloadComplete(int isDownloadSuccess) override { told.push_back(isDownloadSuccess); }
};

TEST_F(HttpDownloads, ATileSliderFollowsItsPackAndIsToldOnceHowTheDownloadEnded) {
    struct Case {
        const char* how;
        int expected;
    };
    // The slider's owner is told 100 for a finished pack, -1 for a cancelled one and 0 when the
    // storage answers 500.
    for (const Case& c : {Case{"done", 100}, Case{"cancelled", -1}, Case{"stopped", 0}}) {
        SCOPED_TRACE(c.how);
        // All the rounds fetch Sea, so answers scripted for the round before must not serve this
        // one.
        storageAnswers->Forget();
        engine::Object& object = game.world().activeScene()->createObject(std::string("Tile ") + c.how);
        auto& slider = object.add<KTSubcategoryProgress>();
        auto& tile = object.add<Tile>();
        const std::string how = c.how;
        if (how == "done") {
            AnswerPack("Sea");
        } else if (how == "cancelled") {
            storageAnswers->Hold("packs/Sea/");
        } else {
            storageAnswers->Answer("packs/Sea/", 500, "");
        }
        Queue().RewardFreePack(Record(kSea));
        // Following starts at once, before any frame has run, and only after the pack was handed
        // to the queue.
        slider.StartProgress(Record(kSea), &tile);
        EXPECT_TRUE(slider.IsFollowing());
        if (how == "cancelled") {
            game.Step();
            Queue().CancelButtonClicked();
            game.Seconds(0.5);
            Queue().OKButtonPressed();
        }
        // Long enough for the slowest ending, and it goes on well past the quick ones, so a
        // repeated notice would be caught as well.
        game.Seconds(35);
        EXPECT_THAT(tile.told, ElementsAre(c.expected));
        EXPECT_FALSE(slider.IsFollowing());
        // Clears up for the next round, which uses the same queue and the same pack: requests
        // still held are let go and the progress is reset before another frame runs.
        storageAnswers->ReleaseHeld();
        Queue().ResetProgressBar();
        game.Step();
    }
}

TEST_F(HttpDownloads, TheQueuedDownloaderTakesPacksInTurnAndAFailedArchiveCountsAsDone) {
    ASSERT_TRUE(hub->Service<KTImageDownloader>());
    auto& downloader = *hub->Service<KTImageDownloader>();
    AnswerPack("Birds");
    // Holding Trees keeps the first pack unfinished while the others are queued behind it.
    storageAnswers->Hold("packs/Trees/");
    downloader.DownloadSubcategory(Record(kTrees));
    downloader.DownloadSubcategory(Record(kTrees));  // the same record: queued once
    downloader.DownloadSubcategory(Record(kBirds));
    // Three calls but two entries, counted before the first frame, so nothing has left the queue
    // yet.
    EXPECT_EQ(downloader.QueueLength(), 2u);
    game.Step();
    // Trees's answers are no archives: unpacking them fails, and they count as done all the same.
    storageAnswers->AnswerHeld(200, "not a zip at all");
    game.Seconds(2);
    EXPECT_EQ(downloader.QueueLength(), 0u);
    EXPECT_FALSE(downloader.IsDownloading());
    EXPECT_TRUE(fs::exists(game.dir().Root() / "Birds/images/1.jpg"));
    EXPECT_FALSE(fs::exists(game.dir().Root() / "Trees/images"));
    // In the order handed: every request of Trees before any of Birds.
    ASSERT_EQ(storageAnswers->seen.size(), 4u);
    // Each pack makes two requests, so 0 and 1 belong to Trees and 2 and 3 to Birds. Checking the
    // pair on either side of the border is enough.
    EXPECT_NE(storageAnswers->seen[1].find("Trees"), std::string::npos);
    EXPECT_NE(storageAnswers->seen[2].find("Birds"), std::string::npos);
}

// Covers a real picture, a 200 answer whose body is a web page, a 404 and an address with no
// scripted answer. Only the first may change the button, so a good status alone is not enough: the
// body has to decode as a picture.
TEST_F(HttpDownloads, APictureButtonShowsWhatItFetchedAndStaysAsItWasWhenNoPictureComes) {
    auto jpeg = engine::Texture::Create(8, 6, {200, 120, 40, 255})->encodeJpg();
    ASSERT_TRUE(jpeg);
    storageAnswers->Answer("/good.jpg", 200, std::string(jpeg->begin(), jpeg->end()));
    storageAnswers->Answer("/page.jpg", 200, "<html><body>Access denied</body></html>");
    storageAnswers->Answer("/missing.jpg", 404, "not found");
    struct Case {
        const char* address;
        bool shown;
    };
    for (const Case& c :
         {Case{"http://cdn.test/good.jpg", true}, Case{"http://cdn.test/page.jpg", false},
          Case{"http://cdn.test/missing.jpg", false}, Case{"http://cdn.test/none.jpg", false}}) {
        SCOPED_TRACE(c.address);
        engine::Object& object = game.world().activeScene()->createObject(c.address);
        auto& image = object.add<engine::Image>();
        // Image and button start switched off, so that finding them on afterwards can only be the
        // result of the download.
        image.setEnabled(false);
        auto& button = object.add<engine::Button>();
        button.setInteractable(false);
        // The child carries the script's own constant as its name and exists before Download is
        // called.
        engine::Object& indicator = object.createChild(std::string(ImageDownloadScript::kActivityIndicator));
        auto& script = object.add<ImageDownloadScript>();
        script.imageURL = c.address;
        script.Download();
        game.Seconds(0.2);
        // The indicator is hidden only on success; after a failure it stays active, just as the
        // image stays off and the button cannot be pressed.
        EXPECT_EQ(!indicator.activeSelf(), c.shown);
        EXPECT_EQ(image.enabled(), c.shown);
        EXPECT_EQ(image.texture() != nullptr, c.shown);
        if (image.texture()) {
            // 8 is the width of the texture encoded above, so the picture shown has the size of
            // the one that was sent.
            EXPECT_EQ(image.texture()->width(), 8) << "the whole picture";
        }
        EXPECT_EQ(button.interactable(), c.shown);
    }
}

}  // namespace
}  // namespace download_testing
