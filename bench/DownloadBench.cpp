// The memory a pack archive's download takes: the resident set's growth while a large archive
// streams to the disk, against the same for a small one, in the same run. The archive goes to its
// file as it arrives, so the ratio stays near 1 however large the archive is.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/Clock.h"
#include "platform/CurlTransport.h"
#include "platform/DataDir.h"
#include "platform/TempFolder.h"
#include "platform/TinyHttpServer.h"
#include "platform/desktop/NativePlugin.h"
#include "platform/desktop/NativeReplyQueue.h"
#include "platform/desktop/StorageDownloads.h"

namespace {

using namespace std::chrono_literals;
using namespace platform;
using namespace platform::desktop;

constexpr std::uint64_t kSmallBytes = 4ull << 20;
constexpr std::uint64_t kLargeBytes = 256ull << 20;
constexpr auto kSampleEvery = 2ms;
constexpr auto kPatience = 120s;

// The resident set now, in KiB.
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Downloads `bytes` and answers how far the resident set rose above where it began, in KiB.
long GrowthWhileDownloading(platform::testing::TinyHttpServer& server, const DataDir& dir,
                            NativeReplyQueue& replies, std::uint64_t bytes) {
    ManualClock clock(*DateTime::FromCivil(2031, 3, 5, 12));
    StorageDownloadsOptions options;
    options.transport = std::make_shared<CurlTransport>();
    options.dataDir = &dir;
    options.clock = &clock;
    options.replies = &replies;
    options.storageHost = "storage.invalid";
    options.storageEndpoint = server.Url("");
    StorageDownloads downloads(std::move(options));
    downloads.SetCredentials({"id", "secret", "bytes"});

    const long before = ResidentKiB();
    long peak = before;
    downloads.Start(ArchiveKind::Images, std::to_string(bytes), "Pack/temp.zip");
    const auto end = std::chrono::steady_clock::now() + kPatience;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < end) {
        peak = std::max(peak, ResidentKiB());
        for (const auto& reply : replies.TakeAll()) ended = ended || reply.method == kDownloadImagesComplete;
        std::this_thread::sleep_for(kSampleEvery);
    }
    return std::max(peak - before, 1L);
}

void BM_DownloadMemoryLargeAgainstSmall(benchmark::State& state) {
    platform::testing::TinyHttpServer server;
    platform::testing::TempFolder folder;
    DataDir dir = DataDir::Open(folder.path()).value();
    NativeReplyQueue replies;
    long small = 0, large = 0;
    for (auto _ : state) {
        small = GrowthWhileDownloading(server, dir, replies, kSmallBytes);
        large = GrowthWhileDownloading(server, dir, replies, kLargeBytes);
    }
    state.counters["small_growth_KiB"] = static_cast<double>(small);
    state.counters["large_growth_KiB"] = static_cast<double>(large);
    state.counters["archive_size_ratio"] =
        static_cast<double>(kLargeBytes) / static_cast<double>(kSmallBytes);
    state.counters["memory_ratio"] = static_cast<double>(large) / static_cast<double>(small);
}
BENCHMARK(BM_DownloadMemoryLargeAgainstSmall)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
