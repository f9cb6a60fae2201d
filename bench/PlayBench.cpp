// The puzzle's saves and its memory. A save of a 550-piece game as the puzzle makes it every minute
// and on the way out (its snapshot captured, formatted and written, then the puzzle-states file),
// given as a ratio to writing the same two texts alone. And the memory of a 550-piece puzzle: what
// it adds to the process (target under 100 MB), and what is left after fifty trips into a puzzle
// and out again (target: nothing lasting), read from the process's resident set.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "board/BoardState.h"
#include "board/BoardTemplates.h"
#include "core/KTConstants.h"
#include "driver/Driver.h"
#include "driver/PuzzleCommands.h"
#include "engine/core/World.h"
#include "platform/DataDir.h"
#include "play/BoardSnapshot.h"
#include "play/GamePlayManager.h"
#include "play/KTPuzzleStatesModel.h"
#include "play/PuzzleStatesFile.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr int kTrips = 50;

// A board of 550 with every piece in its place but a few in the tray.
board::BoardState Played550() {
    const board::BoardTemplate t = *board::FindBoardTemplate(550, board::Quality::HD);
    const board::BoardGrid grid = board::BoardGrid::From(t, board::ExtraTileSpaceFor(t, 2048, 1536));
    board::BoardState state(grid, std::vector<int>(static_cast<std::size_t>(grid.PieceCount()), 0));
    for (int id = 0; id < grid.PieceCount() - 10; ++id) {
        state.PullFromTray(id);
        state.UpdateTilesInTilesPositionsArray(id, grid.TrueCell(id), 0);
        state.AddTileToGroup(id);
    }
    return state;
}

class Folder {
  public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "tessora-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

void SaveOf550(benchmark::State& bench) {
    Folder folder;
    auto dir = platform::DataDir::Open(folder.path());
    if (!dir) {
        bench.SkipWithError("no folder");
        return;
    }
    const board::BoardState state = Played550();
    auto record = std::make_shared<play::KTProgressModel>("Garden Flowers_1");
    const play::PuzzleVariant variant{play::KTPuzzleType::x550, true, true};
    play::KTPuzzleStatesModel states;
    for (int i = 0; i < 200; ++i)
        states.puzzlesCompleted.push_back({play::KTPuzzleType::x42, "Birds_3", 80, false});
    const std::string snapshot = play::FormatSnapshot(play::CaptureSnapshot(state, 1234.5f));
    Clock::duration inSave{}, inWrites{};
    for (auto _ : bench) {
        const auto t0 = Clock::now();
        auto saved = play::SaveGameState(*dir, state, 1234.5f, record, variant, states);
        const auto t1 = Clock::now();
        auto a = dir->WriteFile("plain-snapshot", snapshot);
        auto b = dir->WriteFile("plain-states", play::FormatPuzzleStates(states));
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(saved.ok() && a.ok() && b.ok());
        inSave += t1 - t0;
        inWrites += t2 - t1;
    }
    const double n = static_cast<double>(bench.iterations());
    bench.counters["ms_per_save"] = std::chrono::duration<double, std::milli>(inSave).count() / n;
    bench.counters["ratio_to_plain_writes"] =
        std::chrono::duration<double>(inSave).count() / std::chrono::duration<double>(inWrites).count();
}
BENCHMARK(SaveOf550)->Unit(benchmark::kMillisecond);

double ResidentMegabytes(bool trimmed = false) {
    // The allocator keeps freed pages for later use; trimmed first, what stays is what the
    // process still holds.
    if (trimmed) ::malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / kMegabyte;
}

bool WaitFor(driver::Driver& game, const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
        if (done()) return true;
        game.wait(0.1);
    }
    return done();
}

bool InMenu(driver::Driver& game) {
    return game.world().findScene(KTConstants::MENU_SCENE) &&
           !game.world().findObjectOfType<GamePlayManager>();
}

bool Ready(driver::Driver& game) {
    std::string why;
    return driver::ReadBoard(game, why).has_value();
}

// Into a puzzle until its board takes touches, and out again through the pause menu's Exit. The
// way out saves the game, so every trip after the first continues it, as the menu would offer.
bool Trip(driver::Driver& game, int pieces) {
    if (!driver::StartPuzzle(game, {pieces, false, true, true}).ok()) return false;
    if (!WaitFor(
            game, [&] { return Ready(game); }, 120))
        return false;
    if (!game.press("Button - Menu").ok()) return false;
    game.wait(0.5);
    if (!game.press("Button - Exit").ok()) return false;
    return WaitFor(
        game, [&] { return InMenu(game); }, 30);
}

void PuzzleMemory(benchmark::State& bench) {
    for (auto _ : bench) {
        std::string error;
        auto game = driver::Driver::Start({}, error);
        if (!game || !WaitFor(
                         *game, [&] { return InMenu(*game); }, 60)) {
            bench.SkipWithError(("the game did not reach its menu: " + error).c_str());
            return;
        }
        game->wait(1);
        const double menu = ResidentMegabytes();
        if (!driver::StartPuzzle(*game, {550, false, true, false}).ok() ||
            !WaitFor(
                *game, [&] { return Ready(*game); }, 120)) {
            bench.SkipWithError("the 550-piece puzzle never took touches");
            return;
        }
        const double inPuzzle = ResidentMegabytes();
        game->press("Button - Menu");
        game->wait(0.5);
        game->press("Button - Exit");
        WaitFor(
            *game, [&] { return InMenu(*game); }, 30);
        game->wait(1);
        const double afterFirst = ResidentMegabytes();
        const double afterFirstTrimmed = ResidentMegabytes(true);
        for (int trip = 1; trip < kTrips; ++trip)
            if (!Trip(*game, 550)) {
                bench.SkipWithError("a trip into the puzzle did not come back");
                return;
            }
        game->wait(1);
        const double afterAll = ResidentMegabytes();
        const double afterAllTrimmed = ResidentMegabytes(true);
        bench.counters["mb_added_by_550_puzzle"] = inPuzzle - menu;
        bench.counters["mb_lasting_after_50_trips"] = afterAllTrimmed - afterFirstTrimmed;
        bench.counters["mb_lasting_untrimmed"] = afterAll - afterFirst;
        game->quit();
    }
}
BENCHMARK(PuzzleMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
