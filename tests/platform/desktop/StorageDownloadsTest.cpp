// The pack archives' downloads: against the built-in service, which checks every signature as
// the storage service does, and against a small HTTP server on loopback through the real network
// client, for progress, cancel, a full disk and the memory a large archive takes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>

#include "app/BuildInfo.h"
#include "local/LocalService.h"
#include "platform/Clock.h"
#include "platform/CurlTransport.h"
#include "platform/DataDir.h"
#include "platform/TempFolder.h"
#include "platform/TinyHttpServer.h"
#include "platform/desktop/NativePlugin.h"
#include "platform/desktop/NativeTestSupport.h"
#include "platform/desktop/StorageDownloads.h"

namespace platform::desktop {
namespace {

using namespace testing;
namespace fs = std::filesystem;

const fs::path kCatalogue = app::DefaultAssetDir() / "catalogue";
// The key is also the file's path below the catalogue, so one constant serves for asking the
// service and for comparing with the original.
constexpr std::string_view kImagesKey = "packs/garden-flowers/images.zip";
constexpr std::string_view kThumbsKey = "packs/garden-flowers/thumb_c.zip";

// Reads in binary, so bytes compare one for one. A file that cannot be opened reads as empty.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One reply queue and one data folder serve the downloads a test makes. The manual clock is shared
// with the built-in service, so the time a request is signed with and the time it is checked
// against agree.
class StorageDownloadsTest : public ::testing::Test {
  protected:
    StorageDownloadsTest()
        : dir_(DataDir::Open(folder_ / "data").value()),
          clock_(std::make_shared<ManualClock>(*DateTime::FromCivil(2031, 3, 5, 12))) {}

    // Takes the storage host from the built-in service if there is one. In Make(BuiltInService())
    // the argument is evaluated before the body, so the service is already set here. Otherwise the
    // host is a name under "invalid", a domain reserved for names that do not resolve. An empty
    // endpoint leaves the address to be built from the host.
    std::unique_ptr<StorageDownloads> Make(std::shared_ptr<HttpTransport> transport,
                                           std::string endpoint = {},
                                           FreeSpaceProbe freeSpace = FreeBytesAt) {
        StorageDownloadsOptions options;
        options.transport = std::move(transport);
        options.dataDir = &dir_;
        options.clock = clock_.get();
        options.replies = &replies_;
        options.storageHost = service_ ? service_->Connection().storageHost : "storage.invalid";
        options.storageEndpoint = std::move(endpoint);
        options.freeSpace = std::move(freeSpace);
        return std::make_unique<StorageDownloads>(std::move(options));
    }

    // Replaces the fixture's service, so Credentials and Make speak of the newest one from then
    // on.
    std::shared_ptr<local::LocalService> BuiltInService() {
        local::LocalServiceOptions options;
        options.catalogueDir = kCatalogue;
        options.clock = clock_;
        service_ = local::LocalService::Open(std::move(options)).value();
        return service_;
    }

    // Needs a service, so BuiltInService must have run before.
    backend::StorageCredentials Credentials() const {
        const auto& c = service_->Connection();
        return {c.accessKeyId, c.secretAccessKey, c.bucket};
    }

    platform::testing::TempFolder folder_;
    DataDir dir_;
    std::shared_ptr<ManualClock> clock_;
    NativeReplyQueue replies_;
    std::shared_ptr<local::LocalService> service_;
};

TEST_F(StorageDownloadsTest, BothArchivesOfAPackArriveWholeAtTheirDestinations) {
    auto downloads = Make(BuiltInService());
    downloads->SetCredentials(Credentials());
    // The pack's folder holds a blank and does not exist yet.
    downloads->Start(ArchiveKind::Images, kImagesKey, "Garden Flowers/temp.zip");
    downloads->Start(ArchiveKind::Thumbnails, kThumbsKey, "Garden Flowers/temp1.zip");
    std::vector<NativeReply> seen;
    // The two downloads may end in either order. If the thumbnails end first, their reply lands in
    // the list during the first wait, and the second wait finds it there.
    ASSERT_TRUE(WaitForReply(replies_, kDownloadImagesComplete, seen));
    ASSERT_TRUE(WaitForReply(replies_, kDownloadThumbsComplete, seen));

    for (const auto& reply : seen) EXPECT_EQ(reply.receiver, kStorageReceiver);
    // Collects a method's arguments in order of arrival, which checks that an end was told exactly
    // once and what the last progress was.
    auto ends = [&](std::string_view method) {
        std::vector<std::string> args;
        for (const auto& r : seen)
            if (r.method == method) args.push_back(r.argument);
        return args;
    };
    // The argument answers whether the download failed, so "false" is success.
    EXPECT_EQ(ends(kDownloadImagesComplete), std::vector<std::string>{"false"});
    EXPECT_EQ(ends(kDownloadThumbsComplete), std::vector<std::string>{"false"});
    EXPECT_EQ(ends(kUpdateImageProgress).back(), "1.0000");
    EXPECT_TRUE(ends(kLogDownloadingError).empty());
    EXPECT_EQ(ReadAll(dir_.Root() / "Garden Flowers/temp.zip"), ReadAll(kCatalogue / kImagesKey));
    EXPECT_EQ(ReadAll(dir_.Root() / "Garden Flowers/temp1.zip"), ReadAll(kCatalogue / kThumbsKey));
    EXPECT_FALSE(downloads->IsRunning(ArchiveKind::Images));
}

TEST_F(StorageDownloadsTest, ARefusedDownloadEndsAsAFailureWithItsReasonAndKeepsTheOldFile) {
    // Each case spoils one thing, either in the credentials or the service through its function,
    // or in the key or destination. The reason is a part of the text that the error reply must
    // hold.
    struct Case {
        const char* name;
        std::string key;
        std::string destination;
        std::function<void(backend::StorageCredentials&, local::LocalService&)> spoil;
        std::string reason;  // in the error reply
    } cases[] = {
        {"a wrong secret", std::string(kImagesKey), "Pack/temp.zip",
         [](auto& c, auto&) { c.secretAccessKey = "not the secret"; }, "SignatureDoesNotMatch"},
        {"an unknown key id", std::string(kImagesKey), "Pack/temp.zip",
         [](auto& c, auto&) { c.accessKeyId = "AKIAUNKNOWN"; }, "InvalidAccessKeyId"},
        // Signed over the key with its blank encoded, the request passes the check and finds nothing.
        {"a key with blanks that is not there", "packs/garden flowers/images.zip", "Pack/temp.zip",
         [](auto&, auto&) {}, "NoSuchKey"},
        {"no network", std::string(kImagesKey), "Pack/temp.zip", [](auto&, auto& s) { s.SetOnline(false); },
         "the network is off"},
        {"a destination outside the app data folder", std::string(kImagesKey), "../escape.zip",
         [](auto&, auto&) {}, "refused"},
        {"no key", "", "Pack/temp.zip", [](auto&, auto&) {}, "no storage key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new service, since the one for "no network" switches its service off
        // and would fail the cases after it.
        auto service = BuiltInService();
        auto downloads = Make(service);
        auto credentials = Credentials();
        // The credentials are a copy taken from the service. Changing them leaves the service with
        // the right ones, and that mismatch is what it must refuse.
        c.spoil(credentials, *service);
        downloads->SetCredentials(credentials);
        ASSERT_TRUE(dir_.MakeFolders("Pack"));
        // An archive already stands at the destination, so a download that wrote straight over it
        // would show.
        ASSERT_TRUE(dir_.WriteFile("Pack/temp.zip", "old archive"));

        downloads->Start(ArchiveKind::Images, c.key, c.destination);
        std::vector<NativeReply> seen;
        ASSERT_TRUE(WaitForReply(replies_, kDownloadImagesComplete, seen));
        // The error must come before the end, so its reason is known when the game hears of the
        // failure. No progress may be told for a refused download.
        ASSERT_EQ(Methods(seen), (std::vector<std::string>{std::string(kLogDownloadingError),
                                                           std::string(kDownloadImagesComplete)}));
        EXPECT_NE(seen[0].argument.find(c.reason), std::string::npos) << seen[0].argument;
        EXPECT_EQ(seen[1].argument, "true");
        EXPECT_EQ(dir_.ReadText("Pack/temp.zip").value(), "old archive");
        // From the data folder, "../escape.zip" would land one level up, in the test's own folder.
        EXPECT_FALSE(fs::exists(folder_ / "escape.zip"));
    }
}

TEST_F(StorageDownloadsTest, AddressesAreVirtualHostedOrPathStyleWithTheKeyEncoded) {
    auto hosted = Make(BuiltInService());
    hosted->SetCredentials({"id", "secret", "bucket"});
    // The blank becomes %20, but the slashes stay, since they part the path.
    EXPECT_EQ(hosted->AddressOf("2016/3/Forest Walk/images.zip"),
              "https://bucket." + service_->Connection().storageHost + "/2016/3/Forest%20Walk/images.zip");
    // With an endpoint the bucket moves from the host name into the path. The endpoint's closing
    // slash does not appear twice in the address.
    auto pathStyle = Make(service_, "http://127.0.0.1:4569/");
    pathStyle->SetCredentials({"id", "secret", "bucket"});
    EXPECT_EQ(pathStyle->AddressOf("a b/c.zip"), "http://127.0.0.1:4569/bucket/a%20b/c.zip");
}

// The loopback server answers /slow/N with N bytes, 1 KiB every 20 ms, and /bytes/N at once: a
// path-style storage address with the bucket "slow" or "bytes" and the key N asks for them.
class LoopbackDownloadsTest : public StorageDownloadsTest {
  protected:
    // The bucket picks the server's behaviour and the key its size: bucket "slow" with key "49152"
    // asks for /slow/49152.
    std::unique_ptr<StorageDownloads> Loopback(std::string bucket, FreeSpaceProbe freeSpace = FreeBytesAt) {
        auto downloads = Make(std::make_shared<CurlTransport>(), server_.Url(""), std::move(freeSpace));
        downloads->SetCredentials({"id", "secret", std::move(bucket)});
        return downloads;
    }

    platform::testing::TinyHttpServer server_;
};

TEST_F(LoopbackDownloadsTest, ProgressRisesAsAFractionUntilTheArchiveHasArrived) {
    // 48 pieces of 1 KiB at 20 ms each take about a second, long enough for progress to be told on
    // the way.
    constexpr int kBytes = 48 * 1024;
    auto downloads = Loopback("slow");
    downloads->Start(ArchiveKind::Thumbnails, std::to_string(kBytes), "Pack/temp1.zip");
    std::vector<NativeReply> seen;
    ASSERT_TRUE(WaitForReply(replies_, kDownloadThumbsComplete, seen));

    // At least one step between 0 and 1, the final 1.0000 and the end make three.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.back().argument, "false");
    double last = 0;
    bool between = false;
    // Stops before the last reply, which is the end and not progress. Writing i + 1 < size avoids
    // subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
        ASSERT_EQ(seen[i].method, kUpdateThumbProgress);
        const double p = std::strtod(seen[i].argument.c_str(), nullptr);
        EXPECT_GE(p, last);
        between = between || (p > 0 && p < 1);
        last = p;
    }
    EXPECT_TRUE(between) << "no progress between 0 and 1 was told";
    EXPECT_EQ(seen[seen.size() - 2].argument, "1.0000");
    const std::string file = dir_.ReadText("Pack/temp1.zip").value();
    ASSERT_EQ(file.size(), static_cast<std::size_t>(kBytes));
    // Samples 50 of the 49152 bytes. 997 shares no factor with 1024, so the samples fall at
    // different places within the server's pieces.
    for (std::size_t i = 0; i < file.size(); i += 997)
        ASSERT_EQ(static_cast<std::uint8_t>(file[i]), platform::testing::TinyHttpServer::PatternByte(i));
}

TEST_F(LoopbackDownloadsTest, ACancelledDownloadEndsQuietlyAndLeavesNoFileBehind) {
    auto downloads = Loopback("slow");
    ASSERT_TRUE(dir_.MakeFolders("Pack"));
    ASSERT_TRUE(dir_.WriteFile("Pack/temp.zip", "old archive"));
    // 8 MiB is 8192 pieces at 20 ms, well over two minutes, so the cancel is certain to meet a
    // transfer that is still running.
    downloads->Start(ArchiveKind::Images, std::to_string(8 << 20), "Pack/temp.zip");
    std::vector<NativeReply> seen;
    // The first progress shows that bytes are flowing. Cancelling sooner could stop the download
    // before it reached the server, which would then see no hangup.
    ASSERT_TRUE(WaitForReply(replies_, kUpdateImageProgress, seen));
    downloads->CancelAll();
    EXPECT_FALSE(downloads->IsRunning(ArchiveKind::Images));

    // The server sees the client go; no end is told for a cancelled transfer.
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (server_.Hangups() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(10ms);
    EXPECT_GE(server_.Hangups(), 1);
    // This wait is meant to run out. It gives a stray reply 300 ms to turn up in the list, and its
    // result is not needed.
    WaitForReply(replies_, kDownloadImagesComplete, seen, 300ms);
    for (const auto& reply : seen) EXPECT_EQ(reply.method, kUpdateImageProgress);
    EXPECT_EQ(dir_.ReadText("Pack/temp.zip").value(), "old archive");
    // The old archive must be the folder's sole entry, so a partly written download under another
    // name would be caught too.
    for (const auto& e : fs::directory_iterator(dir_.Root() / "Pack"))
        EXPECT_EQ(e.path().filename(), "temp.zip") << "left behind: " << e.path();
}

TEST_F(LoopbackDownloadsTest, ACancelWithdrawsWhatTheTransferToldAndTheGameHadNotYetTaken) {
    auto downloads = Loopback("slow");
    // Posted by hand for another receiver, to show that the cancel sorts by receiver and does not
    // simply empty the queue.
    replies_.Post(kGalleryReceiver, kHandleOnImageSave, "true");
    downloads->Start(ArchiveKind::Images, std::to_string(8 << 20), "Pack/temp.zip");
    // The game takes nothing meanwhile: progress piles up in the queue, as in a long frame.
    std::this_thread::sleep_for(500ms);
    downloads->CancelAll();
    std::vector<NativeReply> seen;
    // Takes what the cancel left in the queue, and again leaves time for a late reply. The
    // progress that piled up during the sleep must be gone.
    WaitForReply(replies_, kDownloadImagesComplete, seen, 300ms);
    EXPECT_THAT(Methods(seen), ::testing::ElementsAre(std::string(kHandleOnImageSave)))
        << "only other receivers' replies stay";
}

TEST_F(LoopbackDownloadsTest, AnArchiveLargerThanTheFreeSpaceIsGivenUpAsAFullDisk) {
    // The probe reports 1000 free bytes whatever the real disk has, while the archive is 65536
    // bytes long.
    auto downloads = Loopback("slow", [](const fs::path&) { return std::optional<std::uint64_t>(1000); });
    ASSERT_TRUE(dir_.MakeFolders("Pack"));
    ASSERT_TRUE(dir_.WriteFile("Pack/temp.zip", "old archive"));
    downloads->Start(ArchiveKind::Images, std::to_string(64 * 1024), "Pack/temp.zip");
    std::vector<NativeReply> seen;
    ASSERT_TRUE(WaitForReply(replies_, kDownloadImagesComplete, seen));

    // Progress may or may not be told before the download gives up, so the checks look at the last
    // two replies: the reason, then the failed end.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2].method, kLogDownloadingError);
    EXPECT_NE(seen[seen.size() - 2].argument.find("the disk is full"), std::string::npos)
        << seen[seen.size() - 2].argument;
    EXPECT_EQ(seen.back().argument, "true");
    EXPECT_EQ(dir_.ReadText("Pack/temp.zip").value(), "old archive");
}

// The peak of the process's memory so far, which Linux gives in KiB. A peak does not fall, so the
// difference between two readings is how far it has risen.
long MaxResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(LoopbackDownloadsTest, ALargeArchiveGoesToTheDiskNotToMemory) {
    // The archive is 256 MiB and the peak may rise by 65536 KiB, which is 64 MiB. Holding the
    // whole archive in memory would go past that about fourfold, while ordinary buffers fit well
    // within it.
    constexpr std::uint64_t kBytes = 256ull << 20;
    constexpr long kAllowedGrowthKiB = 64 << 10;
    auto downloads = Loopback("bytes");
    const long before = MaxResidentKiB();
    downloads->Start(ArchiveKind::Images, std::to_string(kBytes), "Pack/temp.zip");
    std::vector<NativeReply> seen;
    // Allows 120 seconds instead of the usual 30, because this much data has to be sent and
    // written.
    ASSERT_TRUE(WaitForReply(replies_, kDownloadImagesComplete, seen, 120s));
    EXPECT_EQ(seen.back().argument, "false");
    // Asks the file system for the size, since reading the file here would itself raise the peak
    // that is measured next.
    EXPECT_EQ(fs::file_size(dir_.Root() / "Pack/temp.zip"), kBytes);
    EXPECT_LT(MaxResidentKiB() - before, kAllowedGrowthKiB);
}

}  // namespace
}  // namespace platform::desktop
