// The board's rules on the largest board, 550 pieces: the drop of a 275-piece half beside the other
// half with its join pass, frame lock and completion test (target well under 4 ms), and a snapshot
// captured and formatted as its file holds it (target under 5 ms). Each is also given as a ratio to
// a baseline of the same run: a plain copy of the board's state for the drop, and nlohmann's own
// compact dump of the same snapshot for the file text.
#include <benchmark/benchmark.h>

#include <chrono>

#include "board/BoardState.h"
#include "board/BoardTemplates.h"
#include "board/SnapTarget.h"
#include "play/BoardSnapshot.h"

namespace {

using Clock = std::chrono::steady_clock;

board::BoardGrid Grid550() {
    const board::BoardTemplate t = *board::FindBoardTemplate(550, board::Quality::HD);
    return board::BoardGrid::From(t, board::ExtraTileSpaceFor(t, 2048, 1536));
}

// The picture in two joined halves, bottom and top, the top one lying a row too high.
board::BoardState TwoHalves(const board::BoardGrid& grid) {
    board::BoardState state(grid, std::vector<int>(static_cast<std::size_t>(grid.PieceCount()), 0));
    const int half = grid.PieceCount() / 2;
    for (int id = 0; id < grid.PieceCount(); ++id) {
        glm::ivec2 cell = grid.TrueCell(id);
        if (id >= half) cell.y += 1;
        state.PullFromTray(id);
        state.UpdateTilesInTilesPositionsArray(id, cell, 0);
        state.AddTileToGroup(id);
    }
    return state;
}

double Ms(Clock::duration d, double times) {
    return std::chrono::duration<double, std::milli>(d).count() / times;
}

void DropWithJoinPass550(benchmark::State& bench) {
    const board::BoardGrid grid = Grid550();
    const board::BoardState start = TwoHalves(grid);
    const int touched = grid.PieceCount() - 1;
    const glm::vec2 home(grid.LatticeCentre(grid.TrueCell(touched), 0));
    Clock::duration inDrop{}, inCopy{};
    std::size_t merges = 0;
    for (auto _ : bench) {
        const auto t0 = Clock::now();
        board::BoardState state = start;  // the baseline: the same data, only copied
        const auto t1 = Clock::now();
        state.Lift(touched);
        const glm::ivec2 cell = board::SnapCell(grid, home, 0, false);
        state.UpdateTilesInTilesPositionsArray(touched, cell, 0);
        merges += state.AddTileToGroup(touched).size();
        state.CheckLockToBorders(touched);
        benchmark::DoNotOptimize(state.IsCompleted());
        const auto t2 = Clock::now();
        inCopy += t1 - t0;
        inDrop += t2 - t1;
    }
    const double n = static_cast<double>(bench.iterations());
    bench.counters["ms_per_drop"] = Ms(inDrop, n);
    bench.counters["ratio_to_state_copy"] =
        std::chrono::duration<double>(inDrop).count() / std::chrono::duration<double>(inCopy).count();
    bench.counters["merges_per_drop"] = static_cast<double>(merges) / n;
}
BENCHMARK(DropWithJoinPass550);

void SnapshotCaptureAndFormat550(benchmark::State& bench) {
    const board::BoardState state = TwoHalves(Grid550());
    const platform::Json node = play::CaptureSnapshot(state, 1234.5f).ToJsonNode();
    Clock::duration inSnapshot{}, inDump{};
    std::size_t bytes = 0;
    for (auto _ : bench) {
        const auto t0 = Clock::now();
        const std::string text = play::FormatSnapshot(play::CaptureSnapshot(state, 1234.5f));
        const auto t1 = Clock::now();
        const std::string plain = node.dump();
        const auto t2 = Clock::now();
        bytes = text.size();
        benchmark::DoNotOptimize(plain.data());
        inSnapshot += t1 - t0;
        inDump += t2 - t1;
    }
    const double n = static_cast<double>(bench.iterations());
    bench.counters["ms_per_snapshot"] = Ms(inSnapshot, n);
    bench.counters["ratio_to_plain_dump"] =
        std::chrono::duration<double>(inSnapshot).count() / std::chrono::duration<double>(inDump).count();
    bench.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SnapshotCaptureAndFormat550);

}  // namespace
