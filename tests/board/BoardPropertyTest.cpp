// Random play, seeded: pieces pulled from the tray, groups lifted, dropped, turned and sent back,
// often next to where they belong so that groups grow. After every move the board's invariants
// hold, no two matching pieces lie edge to edge unjoined, the counter the joins advanced is one
// more than the joins the board shows, and a snapshot taken at that moment (groups may be held)
// puts back the same board.
#include <gtest/gtest.h>

#include <array>

#include "board/BoardState.h"
#include "board/BoardTestSupport.h"
#include "engine/core/Random.h"
#include "play/BoardSnapshot.h"

using board::BoardGrid;
using board::BoardState;
using board::Quality;
using namespace board::testing;

namespace {

// Matching pieces lying edge to edge on the board, at rest, in two different groups.
int UnjoinedNeighbours(const BoardState& state) {
    const BoardGrid& grid = state.Grid();
    int found = 0;
    for (int p = 0; p < state.PieceCount(); ++p) {
        const board::PieceState& a = state.Piece(p);
        if (!state.OnBoard(p) || a.held) continue;
        for (glm::ivec2 d : std::array<glm::ivec2, 2>{{{1, 0}, {0, 1}}}) {
            const glm::ivec2 cell = grid.TrueCell(p) + d;
            if (!grid.IsPictureCell(cell)) continue;
            const int q = grid.PieceAt(cell);
            const board::PieceState& b = state.Piece(q);
            if (!state.OnBoard(q) || b.held || b.group == a.group || b.rotation != a.rotation) continue;
            if (b.cell == a.cell + grid.LatticeOffset(p, q, a.rotation)) ++found;
        }
    }
    return found;
}

// The same pieces on the board, in the same groups, cells and turns; held pieces where they rest.
void ExpectSameBoard(const BoardState& a, const BoardState& b) {
    for (int id = 0; id < a.PieceCount(); ++id) {
        ASSERT_EQ(a.OnBoard(id), b.OnBoard(id)) << id;
        if (!a.OnBoard(id)) continue;
        ASSERT_EQ(a.Piece(id).group, b.Piece(id).group) << id;
        ASSERT_EQ(a.Piece(id).cell, b.Piece(id).cell) << id;
        ASSERT_EQ(a.Piece(id).rotation, b.Piece(id).rotation) << id;
        ASSERT_EQ(a.RestingStack(id), b.RestingStack(id)) << id;
    }
}

struct Player {
    BoardState& state;
    engine::Random& random;
    int counter = 1;        // the variant's progress counter, started
    std::vector<int> held;  // pieces whose groups are held, in the air

    int AnyPiece() { return random.range(0, state.PieceCount()); }

    // A picture neighbour of the piece that rests on the board, or -1.
    int RestingNeighbour(int piece) {
        const BoardGrid& grid = state.Grid();
        const glm::ivec2 d = std::array<glm::ivec2, 4>{
            {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}}[static_cast<std::size_t>(random.range(0, 4))];
        const glm::ivec2 cell = grid.TrueCell(piece) + d;
        if (!grid.IsPictureCell(cell)) return -1;
        const int other = grid.PieceAt(cell);
        const board::PieceState& o = state.Piece(other);
        return state.OnBoard(other) && !o.held && o.group != state.Piece(piece).group ? other : -1;
    }

    // Lets a held group go: mostly beside a neighbour it matches (turning first when that takes one
    // more quarter turn), else anywhere, dropped or turned.
    void Settle(int piece) {
        const BoardGrid& grid = state.Grid();
        const int rotation = state.Piece(piece).rotation;
        bool turn = random.range(0, 4) == 0;
        glm::vec2 target{random.range(-1000.0f, 3000.0f), random.range(-1000.0f, 2500.0f)};
        const int other = random.range(0, 4) > 0 ? RestingNeighbour(piece) : -1;
        if (other >= 0) {
            const int wanted = state.Piece(other).rotation;
            if (wanted == rotation || wanted == board::NormalTurns(rotation + 1)) {
                turn = wanted != rotation;
                const glm::ivec2 cell = state.Piece(other).cell + grid.LatticeOffset(other, piece, wanted);
                const glm::vec2 jitter{random.range(-0.4f, 0.4f), random.range(-0.4f, 0.4f)};
                target = glm::vec2(grid.LatticeCentre(cell, wanted)) + jitter * glm::vec2(grid.Steps(wanted));
            }
        }
        const int after = board::TurnsAfterSnap(rotation, turn);
        const glm::ivec2 cell = board::SnapCell(grid, target, rotation, turn);
        ASSERT_TRUE(state.UpdateTilesInTilesPositionsArray(piece, cell, after));
        counter += static_cast<int>(state.AddTileToGroup(piece).size());
        state.CheckLockToBorders(piece);
    }

    void Move() {
        const int what = random.range(0, 10);
        if (!held.empty() && what < 4) {
            const std::size_t i = static_cast<std::size_t>(random.range(0, static_cast<int>(held.size())));
            const int piece = held[i];
            held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
            if (what == 0 && state.Members(state.Piece(piece).group).size() == 1) {
                ASSERT_TRUE(state.ReturnToTray(piece));  // dropped over the tray
            } else {
                Settle(piece);
            }
            return;
        }
        const int piece = AnyPiece();
        if (state.InTray(piece)) {
            if (state.PullFromTray(piece)) held.push_back(piece);
        } else if (what == 9 && state.Members(state.Piece(piece).group).size() == 1 &&
                   !state.Piece(piece).held) {
            ASSERT_TRUE(state.ReturnToTray(piece));  // collected by the power-up
        } else if (state.Lift(piece)) {
            held.push_back(piece);
        }
    }
};

TEST(BoardProperty, RandomPlayKeepsEveryInvariant) {
    struct Case {
        int count;
        Quality quality;
        Screen screen;
        bool rotation;
        std::uint64_t seed;
        int moves;
    };
    const Case cases[] = {
        {42, Quality::HD, kTablet, true, 1, 3000},     {72, Quality::SD, kWidePhone, false, 2, 3000},
        {143, Quality::HD, kWidePhone, true, 3, 3000}, {288, Quality::HD, kTablet, true, 4, 4000},
        {550, Quality::SD, kWidePhone, true, 5, 5000}, {550, Quality::HD, kTablet, true, 6, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << board::QualityFolder(c.quality) << " seed " << c.seed);
        engine::Random random(c.seed);
        const BoardGrid grid = GridFor(c.count, c.quality, c.screen);
        std::vector<int> turns;
        for (int i = 0; i < grid.PieceCount(); ++i) turns.push_back(c.rotation ? random.range(0, 4) : 0);
        BoardState state(grid, turns);
        Player player{state, random};
        for (int move = 0; move < c.moves; ++move) {
            player.Move();
            if (HasFatalFailure()) return;
            std::string why;
            ASSERT_TRUE(state.Validate(&why)) << "move " << move << ": " << why;
            ASSERT_EQ(UnjoinedNeighbours(state), 0) << "move " << move;
            ASSERT_EQ(player.counter, 1 + state.MergesShown()) << "move " << move;
            if (move % 97 == 0) {
                const std::string text = play::FormatSnapshot(play::CaptureSnapshot(state, 12.5f));
                auto parsed = platform::json::Parse(text);
                ASSERT_TRUE(parsed.ok());
                auto snapshot = play::KTGameStateModel::FromJson(*parsed);
                ASSERT_TRUE(snapshot.has_value());
                BoardState restored(grid, turns);
                auto result = play::RestoreSnapshot(*snapshot, restored, &why);
                ASSERT_TRUE(result.has_value()) << "move " << move << ": " << why;
                EXPECT_EQ(result->indicesWorkedOut, 0);
                EXPECT_EQ(play::CounterAfterRestore(*result), player.counter);
                ASSERT_TRUE(restored.Validate(&why)) << why;
                ExpectSameBoard(state, restored);
                ASSERT_EQ(play::FormatSnapshot(play::CaptureSnapshot(restored, 12.5f)), text);
            }
        }
        // Play joined a good share of the pieces, so the joins and the snapshots were exercised.
        EXPECT_GT(state.MergesShown(), c.count / 5);
    }
}

}  // namespace
