// What the readers of outside data cost on the worst input they accept or refuse.
// (a) JSON: an object of 100,000 keys against a list of the same 200,000 strings, parsed in the same
//     run. Keys are found through a hash, so the ratio stays near 1 whatever the count; a search
//     from the front for every key made it grow with the count (hundreds at 80,000 keys).
// (b) LZMA: a stream of unknown size that unpacks past the 256 MiB bound, refused; the figure is
//     the most memory the refusal held, measured in a child process of its own. The aim: no more
//     than the bound.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "platform/Json.h"
#include "platform/Lzma.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kKeys = 100'000;

void JsonManyKeysOverList(benchmark::State& state) {
    std::string object = "{", list = "[";
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "\"key" + std::to_string(i) + "\"", value = "\"" + std::to_string(i) + "\"";
        object += key + ":" + value + ",";
        list += key + "," + value + ",";
    }
    object.back() = '}';
    list.back() = ']';
    Clock::duration inObject{}, inList{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto a = platform::json::Parse(list);
        benchmark::DoNotOptimize(a);
        const auto t1 = Clock::now();
        auto b = platform::json::Parse(object);
        benchmark::DoNotOptimize(b);
        const auto t2 = Clock::now();
        if (!a || !b || b->size() != static_cast<std::size_t>(kKeys)) return state.SkipWithError("no parse");
        inList += t1 - t0;
        inObject += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_object"] = std::chrono::duration<double, std::milli>(inObject).count() / n;
    state.counters["ms_list"] = std::chrono::duration<double, std::milli>(inList).count() / n;
    state.counters["ratio_to_list"] =
        std::chrono::duration<double>(inObject).count() / std::chrono::duration<double>(inList).count();
}
BENCHMARK(JsonManyKeysOverList)->Unit(benchmark::kMillisecond)->Iterations(5);

// The peak resident memory of this process, in KiB.
long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

void LzmaUnknownSizeRefusalPeak(benchmark::State& state) {
    // Zeros past the bound, with the size in the header replaced by "unknown".
    const platform::Bytes zeros((platform::LzmaLimits{}.maxOutputBytes) + (16u << 20), 0);
    auto packed = platform::EncodeLzmaAlone(zeros);
    if (!packed) return state.SkipWithError("cannot encode");
    for (int i = 5; i < 13; ++i) (*packed)[i] = 0xFF;
    long peakMiB = 0;
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return state.SkipWithError("no pipe");
        const pid_t child = fork();
        if (child == 0) {
            // The high-water mark starts again here, so it holds the decode alone.
            std::ofstream("/proc/self/clear_refs") << "5";
            const long before = PeakKiB();
            auto refused = platform::DecodeLzmaAlone(*packed);
            const long grew = refused ? -1 : (PeakKiB() - before) / 1024;
            if (write(pipeEnds[1], &grew, sizeof grew) != sizeof grew) _exit(1);
            _exit(0);
        }
        close(pipeEnds[1]);
        long grew = -1;
        if (read(pipeEnds[0], &grew, sizeof grew) != sizeof grew) grew = -1;
        close(pipeEnds[0]);
        waitpid(child, nullptr, 0);
        if (grew < 0) return state.SkipWithError("the stream was not refused");
        peakMiB = std::max(peakMiB, grew);
    }
    state.counters["MiB_peak"] = static_cast<double>(peakMiB);
    state.counters["MiB_bound"] = static_cast<double>(platform::LzmaLimits{}.maxOutputBytes >> 20);
}
BENCHMARK(LzmaUnknownSizeRefusalPeak)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
