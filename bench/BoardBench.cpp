// The board's rules on the largest board, 550 pieces: the drop of a 275-piece half beside the other
// half with its join pass, frame lock and completion test (target well under 4 ms), and a snapshot
// captured and formatted as its file holds it (target under 5 ms). Each is also given as a ratio to
// a baseline of the same run: a plain copy of the board's state for the drop, and nlohmann's own
// compact dump of the same snapshot for the file text.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "app/BuildInfo.h"
#include "board/Board.h"
#include "board/BoardState.h"
#include "board/BoardTemplates.h"
#include "board/CutLayout.h"
#include "board/IKTPuzzleHost.h"
#include "board/SnapTarget.h"
#include "board/pieces/KTTileHandler.h"
#include "board/pieces/Tile.h"
#include "board/tray/FBListViewController.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/SceneDrawer.h"
#include "platform/DataDir.h"
#include "play/BoardSnapshot.h"
#include "scenes/puzzle/PuzzleLayout.h"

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

// The board's components on real boards with the built masks.
// (a) The cut of a 42-piece board (the largest pieces) and of a 550-piece board, picture decode
//     included, against decoding the same masks and picture alone: the aim is 1.5 at most.
// (b) A 550-piece board with a 549-piece group dragged: one frame's update and draw list (the aim:
//     under 2 ms); the group's lift, and its drop with the landing's join pass (each under 4 ms).

namespace {

namespace fs = std::filesystem;

constexpr float kBenchFrame = 1.0f / 60;
// A long frame: the cut then runs at its cap per frame, and the measure is its work alone.
constexpr float kCutFrame = 1.0f / 3;

const fs::path kAssets = app::DefaultAssetDir();

class BenchHost : public engine::Component, public IKTPuzzleHost {
  public:
    Board* board = nullptr;
    scenes::PuzzleLayout layout;
    void OnMappingComplete() override {}
    void OnTileSnapped(engine::Object& piece) override { board->SettleDroppedGroup(piece); }
    bool IsDroppedOnInventory(glm::vec2) override { return false; }
    void AdvanceProgress() override {}
    void EndTutorial() override {}
    bool GameCompleted() const override { return false; }
    bool PowerUpAnimationCompleted() const override { return true; }
    bool BoardStartAnimationRunning() const override { return false; }
    bool IsPiece() const override { return false; }
    void SetIsPiece(bool) override {}
    engine::Canvas* CanvasSort() override { return layout.canvasSort.get(); }
    FBListViewController* InventoryTiles() override { return layout.tray.get(); }
    bool ShufflesTray() const override { return true; }
};

// A tablet's puzzle scene with a board of that count, its masks in `masks`.
struct BenchBoard {
    engine::World world{7};
    Board* board = nullptr;
    BenchHost* host = nullptr;
    scenes::PuzzleLayout layout;

    BenchBoard(int pieces, const platform::DataDir& masks) {
        world.setScreen({2048, 1536, 264});
        scenes::RegisterBoardTemplates(world);
        engine::Scene& scene = world.createScene("Bench");
        layout = scenes::BuildPuzzleLayout(scene, true);
        layout.touchCover->setActive(false);
        engine::Object* boardObject = scenes::PlaceBoard(world, layout, pieces, board::Quality::HD);
        board = boardObject->get<Board>();
        board->dataDir = &masks;
        board->rotationEnabled = false;
        host = &layout.gameplay->add<BenchHost>();
        host->board = board;
        host->layout = layout;
        board->SetHost(*host);
        world.step(kBenchFrame);
    }
    bool Cut(engine::TexturePtr picture) {
        board->MapTiles(std::move(picture));
        for (int i = 0; i < 10000 && !board->IsMapped() && !board->MappingFailed(); ++i)
            world.step(kCutFrame);
        return board->IsMapped();
    }
};

std::optional<platform::DataDir> HDMasks() {
    auto dir = platform::DataDir::Open(kAssets / "art" / "assets-HD");
    if (!dir) return std::nullopt;
    return std::move(*dir);
}

const fs::path kPicture = kAssets / "catalogue" / "packs" / "geometric-shapes" / "images-hd" / "1.jpg";

void CutOverDecode(benchmark::State& bench, int pieces) {
    auto masks = HDMasks();
    if (!masks || !fs::exists(kPicture)) return bench.SkipWithError("no built masks or picture");
    Clock::duration inCut{}, inDecode{};
    for (auto _ : bench) {
        BenchBoard scene(pieces, *masks);
        const auto t0 = Clock::now();
        for (int i = 0; i < pieces; ++i) {
            auto mask = engine::Texture::Load(
                (masks->Root() / board::MaskPath(board::Quality::HD, pieces, i)).string());
            benchmark::DoNotOptimize(*mask);
        }
        auto plain = engine::Texture::Load(kPicture.string());
        benchmark::DoNotOptimize(*plain);
        const auto t1 = Clock::now();
        auto picture = engine::Texture::Load(kPicture.string());
        if (!picture || !scene.Cut(*picture)) return bench.SkipWithError("the cut failed");
        const auto t2 = Clock::now();
        inDecode += t1 - t0;
        inCut += t2 - t1;
    }
    const double n = static_cast<double>(bench.iterations());
    bench.counters["ms_cut"] = Ms(inCut, n);
    bench.counters["ms_decode_alone"] = Ms(inDecode, n);
    bench.counters["ratio_to_decode"] =
        std::chrono::duration<double>(inCut).count() / std::chrono::duration<double>(inDecode).count();
}

void Cut42OverDecode(benchmark::State& bench) {
    CutOverDecode(bench, 42);
}
BENCHMARK(Cut42OverDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

void Cut550OverDecode(benchmark::State& bench) {
    CutOverDecode(bench, 550);
}
BENCHMARK(Cut550OverDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every piece but the last, joined in place; the last one in the tray.
std::vector<board::RestingPiece> AllButOne(const board::BoardGrid& grid) {
    std::vector<board::RestingPiece> pieces;
    for (int id = 0; id + 1 < grid.PieceCount(); ++id) pieces.push_back({id, 0, 0, grid.TrueCell(id)});
    return pieces;
}

void LargeGroupOn550(benchmark::State& bench) {
    auto masks = HDMasks();
    if (!masks || !fs::exists(kPicture)) return bench.SkipWithError("no built masks or picture");
    auto picture = engine::Texture::Load(kPicture.string());
    BenchBoard scene(550, *masks);
    if (!picture || !scene.Cut(*picture)) return bench.SkipWithError("the cut failed");
    Board& board = *scene.board;
    const board::BoardGrid grid = board.Grid();
    // The last piece rests in its cell, loose, so that the group's drop joins it.
    std::vector<board::RestingPiece> saved = AllButOne(grid);
    saved.push_back({549, 549, 0, grid.TrueCell(549)});
    engine::SceneDrawer drawer;
    Clock::duration inLift{}, inFrames{}, inDrop{};
    int frames = 0;
    std::size_t graphics = 0;
    for (auto _ : bench) {
        board.State().Restore(saved);
        board.SortGroupsForLoadedGameState();
        scene.world.step(kBenchFrame);
        drawer.build(scene.world);
        Tile& touched = *board.TileById(0);
        auto& handler = *touched.object().get<KTTileHandler>();
        const auto t0 = Clock::now();
        handler.BeginDrag(0, {100, 1400});
        const auto t1 = Clock::now();
        inLift += t1 - t0;
        if (!handler.Dragging()) return bench.SkipWithError("the group was not lifted");
        for (int f = 0; f < 30; ++f) {
            const auto f0 = Clock::now();
            glm::vec3 p = touched.transform().localPosition();
            touched.transform().setLocalPosition(p + glm::vec3(1.5f, f % 2 == 0 ? 1 : -1, 0));
            scene.world.step(kBenchFrame);
            drawer.build(scene.world);
            inFrames += Clock::now() - f0;
            ++frames;
        }
        graphics = drawer.stats().graphics;
        // Back where it came from, let go, and landed: the join pass meets the last piece.
        const glm::vec3 home = touched.transform().localPosition();
        touched.transform().setLocalPosition({home.x - 45, home.y, home.z});
        const auto d0 = Clock::now();
        handler.EndDrag();
        engine::stopTweens(touched.object(), true);
        inDrop += Clock::now() - d0;
        if (!board.IsCompleted()) return bench.SkipWithError("the drop did not join the last piece");
    }
    const double n = static_cast<double>(bench.iterations());
    bench.counters["ms_lift"] = Ms(inLift, n);
    bench.counters["ms_frame_update_and_list"] = Ms(inFrames, static_cast<double>(frames));
    bench.counters["ms_drop_and_join"] = Ms(inDrop, n);
    bench.counters["graphics"] = static_cast<double>(graphics);
}
BENCHMARK(LargeGroupOn550)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
