// The native plugin bridge: named replies reach their scene objects on the main thread, in
// order; every call reaches its plugin after its diagnostics; a call that cannot be made is
// logged as a crash and sent as a diagnostics event, and the caller hears nothing.
#include <gtest/gtest.h>

#include <thread>

#include "core/KTConstants.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "platform/desktop/DesktopNative.h"
#include "services/device/DeviceTestSupport.h"
#include "services/device/KTIOSWrapper.h"
#include "services/device/ShareUtility.h"
#include "support/LogCapture.h"

namespace devicetest {
namespace {

using platform::Json;
namespace native = platform::desktop;

// Runs the storage and share calls against fakes that write down what reached them, and checks
// both ends of each call: the text the plugin recorded, and the diagnostics events and log lines
// left behind. Replies travel the other way: a worker thread posts them into a queue, and stepping
// the game hands them to the scene objects. Most tests share one fixture, where a failure is set
// by native method name. Two build their own run, one with no plugins at all and one with the
// desktop plugin talking to the built-in service.
constexpr std::string_view kDiagnostics = "[AmazonIssue]Downloading";

class NativeBridgeTest : public ::testing::Test {
  protected:
    // The fifth place is the push client, which these tests do without. The others are pointers to
    // the fixture's own fakes.
    NativeBridgeTest() : run_({&plugin_, &alarm_, &system_, &replies_, nullptr}) {}

    FakeMyPlugin plugin_;
    FakeTimeAlarm alarm_;
    FakeSystem system_;
    native::NativeReplyQueue replies_;
    // Declared last, so the fakes it points to are built before it and destroyed after it. Moving
    // it up would break that order.
    DeviceRun run_;
};

TEST_F(NativeBridgeTest, RepliesReachTheirObjectsOnTheMainThreadInTheOrderTheyCame) {
    engine::Scene& scene = *run_.world().activeScene();
    auto& storage = scene.createObject(std::string(native::kStorageReceiver)).add<ReplyRecorder>();
    auto& gallery = scene.createObject(std::string(native::kGalleryReceiver)).add<ReplyRecorder>();
    // The posts alternate between two receivers, so the checks below show that order holds for
    // each receiver within one shared queue.
    std::thread worker([&] {
        replies_.Post(native::kStorageReceiver, native::kUpdateImageProgress, "0.5000");
        replies_.Post(native::kGalleryReceiver, native::kHandleOnImageSave, "true");
        // No object has this name. The storage replies posted after it must still arrive, so one
        // lost reply does not stop the rest.
        replies_.Post("Nobody Here", native::kHandleOnImageSave, "true");
        replies_.Post(native::kStorageReceiver, native::kLogDownloadingError, "HTTP 403");
        replies_.Post(native::kStorageReceiver, native::kDownloadImagesComplete, "true");
    });
    // With the worker finished, all five replies are queued before the first check, so an empty
    // recorder means they were held back and not that they were late.
    worker.join();
    EXPECT_TRUE(storage.received.empty()) << "a reply arrived outside the frame";

    run_.game.Step();
    EXPECT_EQ(storage.received,
              (std::vector<std::string>{"UpdateImageProgress(0.5000)", "LogDownloadingError(HTTP 403)",
                                        "DownloadImagesComplete(true)"}));
    EXPECT_EQ(gallery.received, std::vector<std::string>{"HandleOnImageSave(true)"});
    // The reply with no receiver is gone too; it does not stay queued for a later frame.
    EXPECT_TRUE(replies_.TakeAll().empty());
}

TEST_F(NativeBridgeTest, EveryStorageCallButTheThumbnailsAnnouncesItselfAndReachesThePlugin) {
    engine::World& world = run_.world();
    struct Case {
        std::function<void()> call;
        std::string reaches;
        std::optional<std::vector<std::string>> announced;  // Event Type, Source, Destination
    } cases[] = {
        {[&] { KTIOSWrapper::InitAmazonSDK(world, "secret", "AKID", "bucket"); },
         "initializeAmazonSDK(secret,AKID,bucket)", std::vector<std::string>{"InitAmazonSDK", "", ""}},
        {[&] { KTIOSWrapper::DownloadImage(world, "packs/a b/images.zip", "A B/temp.zip"); },
         "DownloadImage(packs/a b/images.zip,A B/temp.zip)",
         std::vector<std::string>{"DownloadImage", "123456789", "mounted"}},
        {[&] { KTIOSWrapper::DownloadThumbnails(world, "packs/a b/thumb_c.zip", "A B/temp1.zip"); },
         "DownloadThumbnails(packs/a b/thumb_c.zip,A B/temp1.zip)", std::nullopt},
        {[&] { KTIOSWrapper::CancelDownloading(world); }, "CancelDownloading()",
         std::vector<std::string>{"CancelDownloading", "", ""}},
        {[&] { KTIOSWrapper::OnPauseGame(world); }, "OnPauseGame()",
         std::vector<std::string>{"OnPauseGame", "", ""}},
        {[&] { KTIOSWrapper::OnResumeGame(world); }, "OnResumeGame()",
         std::vector<std::string>{"OnResumeGame", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reaches);
        // Cleared for each case, so the comparison below also fails if a call reaches the plugin
        // twice.
        plugin_.calls.clear();
        // Events pile up over the whole run, so each case is judged by growth: one more for an
        // announced call, the same number for the thumbnails.
        const std::size_t before = run_.Events(kDiagnostics).size();
        c.call();
        EXPECT_EQ(plugin_.calls, std::vector<std::string>{c.reaches});
        const auto events = run_.Events(kDiagnostics);
        ASSERT_EQ(events.size(), before + (c.announced ? 1 : 0));
        // Without an event of its own, the last one in the list belongs to the case before and
        // must not be compared.
        if (!c.announced) continue;
        const Json& e = events.back();
        EXPECT_EQ(e["Event Type"], (*c.announced)[0]);
        // For DownloadImage the source is the free space the system reports and the destination is
        // the state of its storage, here 123456789 and mounted.
        EXPECT_EQ(e["Source"], (*c.announced)[1]);
        EXPECT_EQ(e["Destination"], (*c.announced)[2]);
        EXPECT_EQ(e["Platform"], "GOOGLE");
        EXPECT_EQ(e["Additional information"], "");
    }
}

TEST_F(NativeBridgeTest, AFailedStorageCallIsLoggedAsACrashAndSentWithWhereItFailed) {
    engine::World& world = run_.world();
    struct Case {
        std::string name;    // the bridge function
        std::string method;  // the native method
        std::function<void()> call;
        std::string destination;
    } cases[] = {
        {"InitAmazonSDK", "initializeAmazonSDK", [&] { KTIOSWrapper::InitAmazonSDK(world, "s", "k", "b"); },
         "123456789"},
        {"DownloadImage", "DownloadImage", [&] { KTIOSWrapper::DownloadImage(world, "k", "d"); }, "mounted"},
        {"DownloadThumbnails", "DownloadThumbnails",
         [&] { KTIOSWrapper::DownloadThumbnails(world, "k", "d"); }, "mounted"},
        {"CancelDownloading", "CancelDownloading", [&] { KTIOSWrapper::CancelDownloading(world); },
         "mounted"},
        // The pause calls report where the failure came from, not the storage's state.
        {"OnPauseGame", "OnPauseGame", [&] { KTIOSWrapper::OnPauseGame(world); },
         std::string(native::MyPlugin::kClassName)},
        {"OnResumeGame", "OnResumeGame", [&] { KTIOSWrapper::OnResumeGame(world); },
         std::string(native::MyPlugin::kClassName)},
    };
    for (const Case& c : cases) {
        for (const std::string how : {"the disk is on fire", "throw"}) {
            SCOPED_TRACE(c.name + ": " + how);
            // Assigned whole on every pass, so the method that failed in the pass before works
            // again.
            plugin_.failing = {{c.method, how}};
            // The fake fails in two ways: it reports a text of its own, or it throws.
            // InitAmazonSDK that throws must log "InitAmazonSDK Crash initializeAmazonSDK threw":
            // first the bridge function, then the native method.
            const std::string message = how == "throw" ? c.method + " threw" : how;
            testing_support::LogCapture log;
            c.call();
            EXPECT_GE(log.Count(c.name + " Crash " + message), 1) << log.Text();
            // The failure's event is the last one, whatever the call announced before it under the
            // same event type.
            const Json e = run_.Events(kDiagnostics).back();
            EXPECT_EQ(e["Event Type"], c.name);
            EXPECT_EQ(e["Source"], message);
            EXPECT_EQ(e["Destination"], c.destination);
            EXPECT_EQ(e["Platform"], "GOOGLE");
            // Searched and not compared whole, as the field may hold more than the class and
            // method.
            EXPECT_NE(e["Additional information"].get<std::string>().find(
                          std::string(native::MyPlugin::kClassName) + "." + c.method),
                      std::string::npos);
        }
    }
}

TEST(NativeBridge, ARunWithoutThePluginLogsEachCallAsACrash) {
    // All the plugin pointers are null here, the system's among them.
    DeviceRun run(native::NativePlugins{});
    testing_support::LogCapture log;
    KTIOSWrapper::DownloadImage(run.world(), "packs/x/images.zip", "X/temp.zip");
    ShareUtility::SendEmailWithAttachmentAnroid(run.world(), "Tessora", "X/images/1.jpg");
    const std::string missing = "DownloadImage Crash the native class " +
                                std::string(native::MyPlugin::kClassName) + " is not available";
    EXPECT_GE(log.Count(missing), 1) << log.Text();
    EXPECT_GE(log.Count("SendEmailWithAttachmentAnroid Crash "), 1) << log.Text();
    // Without a system to ask, the readers say so in their own words, and the call is still tried.
    EXPECT_GE(log.Count("~~~  DownloadImage -2 GetExternalStorageState error GOOGLE"), 1) << log.Text();
    // With no system to answer, the permission counts as not given.
    EXPECT_FALSE(ShareUtility::HasWriteExternalStoragePermission(run.world()));
}

TEST_F(NativeBridgeTest, FreeSpaceThatCannotBeReadShowsAsMinusTwoAndTheDownloadStillGoes) {
    // Empties the one reading; the storage state still answers, which is why the line below has -2
    // beside mounted.
    system_.freeSpace.reset();
    testing_support::LogCapture log;
    KTIOSWrapper::DownloadImage(run_.world(), "packs/x/images.zip", "X/temp.zip");
    EXPECT_GE(log.Count("GetFreeSpaceAndroid error"), 1) << log.Text();
    EXPECT_GE(log.Count("~~~  DownloadImage -2 mounted GOOGLE"), 1) << log.Text();
    EXPECT_EQ(run_.Events(kDiagnostics).back()["Source"], "-2");
    EXPECT_EQ(plugin_.calls, std::vector<std::string>{"DownloadImage(packs/x/images.zip,X/temp.zip)"});
}

TEST_F(NativeBridgeTest, ShareCallsReachThePluginAndTheirFailuresAreOnlyLogged) {
    engine::World& world = run_.world();
    ShareUtility::SendEmailWithAttachmentAnroid(world, KTConstants::GAME_TITLE, "Cats/images/5.jpg");
    ShareUtility::SaveImageToPhotoLibraryAndroid(world, "Cats/images/5.jpg", "CatsCats_5.jpg");
    EXPECT_EQ(plugin_.calls,
              (std::vector<std::string>{"EmailImage(Vezudedi,Cats/images/5.jpg)",
                                        "AddPictureToGallery(Cats/images/5.jpg,CatsCats_5.jpg)"}));

    // One failure of each kind: the reported text is logged as it stands, and the throw becomes
    // "AddPictureToGallery threw".
    plugin_.failing = {{"EmailImage", "no composer"}, {"AddPictureToGallery", "throw"}};
    testing_support::LogCapture log;
    ShareUtility::SendEmailWithAttachmentAnroid(world, KTConstants::GAME_TITLE, "Cats/images/5.jpg");
    ShareUtility::SaveImageToPhotoLibraryAndroid(world, "Cats/images/5.jpg", "CatsCats_5.jpg");
    EXPECT_GE(log.Count("SendEmailWithAttachmentAnroid Crash no composer"), 1) << log.Text();
    EXPECT_GE(log.Count("SaveImageToPhotoLibraryAndroid Crash AddPictureToGallery threw"), 1) << log.Text();
    // Counts the whole run, so it covers the two calls that worked as well as the two that failed.
    EXPECT_TRUE(run_.Events(kDiagnostics).empty()) << "share calls send no diagnostics";

    EXPECT_TRUE(ShareUtility::HasWriteExternalStoragePermission(world));
    // The answer changes between two calls of the same run, so the permission has to be read each
    // time and not remembered.
    system_.mayWrite = false;
    EXPECT_FALSE(ShareUtility::HasWriteExternalStoragePermission(world));
}

TEST_F(NativeBridgeTest, TheSystemHearsWhenTheGameGoesToTheBackgroundAndBack) {
    // Drops whatever the fake noted before this point, so the comparison sees just the two changes
    // made here.
    system_.pauses.clear();
    run_.world().app().pause(true);
    run_.world().app().pause(false);
    EXPECT_EQ(system_.pauses, (std::vector<bool>{true, false}));
}

TEST(NativeBridge, APackArchiveComesFromTheBuiltInServiceThroughTheDesktopPlugin) {
    DeviceRun run(/*builtInService=*/true);
    // The options point into the run's game, so the run is built first; the plugin, declared after
    // it, is destroyed while those objects still exist.
    native::DesktopNativeOptions options;
    options.transport = run.game.service;
    options.dataDir = &run.game.dir();
    options.clock = run.game.clock.get();
    options.storageHost = run.game.service->Connection().storageHost;
    options.picturesFolder = run.game.dir().Root() / "Gallery";
    options.alarmWatch = std::chrono::milliseconds(0);
    native::DesktopNative desktop(std::move(options));
    // The plugin needs the run's service, folder and clock, so it cannot be passed to the run's
    // constructor and is installed afterwards.
    run.Install(desktop.Plugins());
    // Added before the download starts, so the first progress reply finds its object.
    auto& handler =
        run.world().activeScene()->createObject(std::string(native::kStorageReceiver)).add<ReplyRecorder>();

    const auto& c = run.game.service->Connection();
    KTIOSWrapper::InitAmazonSDK(run.world(), c.secretAccessKey, c.accessKeyId, c.bucket);
    KTIOSWrapper::DownloadImage(run.world(), "packs/still-life/images.zip", "Still Life/temp.zip");
    // The download runs on its own thread in real time: frames go on until its end has come.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Progress and error replies begin with Update and Log, so they keep the loop going; of the
    // replies seen here, DownloadImagesComplete ends it.
    auto ended = [&] { return !handler.received.empty() && handler.received.back().starts_with("Download"); };
    while (!ended() && std::chrono::steady_clock::now() < end) {
        run.game.Step();
        // Each step delivers what has been queued, and the sleep gives the download thread time
        // between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Stops the test after a timeout, since back and front must not be called on an empty list.
    ASSERT_TRUE(ended());
    // The closing reply carries false although the archive is on disk, so this flag alone does not
    // mean that the download failed.
    EXPECT_EQ(handler.received.back(), "DownloadImagesComplete(false)");
    EXPECT_EQ(handler.received.front(), "UpdateImageProgress(1.0000)");
    EXPECT_TRUE(run.game.dir().FileExists("Still Life/temp.zip"));
}

}  // namespace
}  // namespace devicetest
