// Seeded random play with several fingers, with saves at any moment (the pause in the middle of a
// drag, a turn or a glide) and the game quit and continued in between: the board's invariants hold
// after every step, every snapshot holds whole groups in cells, and a continued game is the board
// its snapshot held.
#include <gtest/gtest.h>

#include <random>

#include "board/Board.h"
#include "board/BoardState.h"
#include "core/GameDirector.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "journeys/play/PlayJourney.h"
#include "platform/Json.h"
#include "play/BoardSnapshot.h"
#include "play/GamePlayManager.h"
#include "play/KTGameStateModel.h"

namespace journeys {
namespace {

constexpr int kPieces = 72;
constexpr int kRounds = 70;
constexpr int kDragSteps = 8;

class RandomPlay : public PlayJourney, public ::testing::WithParamInterface<std::uint64_t> {
  protected:
    std::mt19937_64 rng{GetParam()};

    int Pick(int count) { return static_cast<int>(rng() % static_cast<std::uint64_t>(count)); }
    bool Coin() { return rng() % 2 == 0; }

    std::string SnapshotName() {
        if (game) snapshot_ = PuzzleId() + "_72_rt";
        return snapshot_;
    }
    std::string snapshot_;

    // A point over a random cell of the extended grid.
    glm::vec2 AnyCell() {
        Board* board = GetBoard();
        const board::BoardGrid grid = board->Grid();
        const glm::ivec2 cell{Pick(grid.NewColumns()) - grid.extraHorizontalTileSpace,
                              Pick(grid.NewRows()) - grid.extraVerticalTileSpace};
        const glm::vec2 at(grid.LatticeCentre(cell, 0));
        return ScreenOfBoardPoint(at);
    }
    glm::vec2 ScreenOfBoardPoint(glm::vec2 at) {
        Board* board = GetBoard();
        engine::Camera* camera = engine::Camera::main(game->world());
        const glm::vec3 p = camera->worldToScreenPoint(board->transform().transformPoint({at.x, at.y, 0}));
        return {p.x, p.y};
    }
    std::optional<int> AnyBoardPiece() {
        std::vector<int> on;
        for (int id = 0; id < kPieces; ++id)
            if (GetBoard()->State().OnBoard(id)) on.push_back(id);
        if (on.empty()) return std::nullopt;
        return on[static_cast<std::size_t>(Pick(static_cast<int>(on.size())))];
    }

    void ExpectWhole(const std::string& when) {
        std::string why;
        EXPECT_TRUE(GetBoard()->State().Validate(&why)) << when << ": " << why;
    }
    // The snapshot on disk holds whole groups in cells: it can be placed on a fresh board, and it
    // holds the board pieces of the state it was taken from, where they rest.
    void ExpectSnapshotOf(const board::BoardState& state, const std::string& when) {
        auto parsed = platform::json::Parse(File(SnapshotName()));
        ASSERT_TRUE(parsed) << when;
        auto snapshot = play::KTGameStateModel::FromJson(*parsed);
        ASSERT_TRUE(snapshot) << when;
        board::BoardState fresh(state.Grid(), std::vector<int>(kPieces, 0));
        std::string why;
        ASSERT_TRUE(play::RestoreSnapshot(*snapshot, fresh, &why)) << when << ": " << why;
        for (int id = 0; id < kPieces; ++id) {
            EXPECT_EQ(fresh.OnBoard(id), state.OnBoard(id)) << when << ": piece " << id;
            if (fresh.OnBoard(id) && state.OnBoard(id)) {
                EXPECT_EQ(fresh.Position(id), state.Position(id)) << when << ": piece " << id;
                EXPECT_EQ(fresh.Piece(id).group, state.Piece(id).group) << when << ": piece " << id;
            }
        }
    }

    // One finger: down on `from`, part of the way to `to`; the rest and the lift by Finish.
    void Begin(int finger, glm::vec2 from, glm::vec2 to, int steps) {
        game->down(finger, from);
        for (int s = 1; s <= steps; ++s)
            game->move(finger, from + (to - from) * (static_cast<float>(s) / kDragSteps));
    }
    void Finish(int finger, glm::vec2 from, glm::vec2 to, int done) {
        for (int s = done + 1; s <= kDragSteps; ++s)
            game->move(finger, from + (to - from) * (static_cast<float>(s) / kDragSteps));
        (void)game->up(finger);
    }
};

TEST_P(RandomPlay, SavesAndRestoresAtAnyMomentKeepTheBoardWhole) {
    Start("tablet", GetParam());
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(OpenPuzzle(kPieces, true, true, false));
    int saves = 0;
    int restores = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::string when = "round " + std::to_string(round);
        switch (Pick(7)) {
            case 0:
            case 1:
                if (auto piece = VisibleTrayPiece()) {
                    const glm::vec2 cell = *ScreenOfCell(*piece);
                    const glm::vec2 out = cell - glm::vec2{120, 0};
                    Begin(0, cell, out, kDragSteps);
                    Finish(0, out, Coin() ? ScreenOfHome(*piece) : AnyCell(), 0);
                }
                break;
            case 2:
                if (auto piece = AnyBoardPiece()) {
                    const glm::vec2 from = ScreenOfPiece(*piece);
                    Begin(0, from, AnyCell(), 0);
                    Finish(0, from, Coin() ? ScreenOfHome(*piece) : AnyCell(), 0);
                }
                break;
            case 3: {
                // Two fingers at once, each with a piece of its own.
                auto a = AnyBoardPiece();
                auto b = AnyBoardPiece();
                if (!a || !b || GetBoard()->State().Piece(*a).group == GetBoard()->State().Piece(*b).group)
                    break;
                const glm::vec2 fromA = ScreenOfPiece(*a), toA = AnyCell();
                const glm::vec2 fromB = ScreenOfPiece(*b), toB = AnyCell();
                game->down(0, fromA);
                game->down(1, fromB);
                for (int s = 1; s <= kDragSteps; ++s) {
                    const float f = static_cast<float>(s) / kDragSteps;
                    game->move(0, fromA + (toA - fromA) * f);
                    game->move(1, fromB + (toB - fromB) * f);
                }
                (void)game->up(0);
                (void)game->up(1);
                break;
            }
            case 4:
                if (auto piece = AnyBoardPiece()) game->tap(ScreenOfPiece(*piece));
                break;
            case 5:
                // A save in the middle of a drag, and one in the middle of the glide after it.
                if (auto piece = AnyBoardPiece()) {
                    const glm::vec2 from = ScreenOfPiece(*piece), to = AnyCell();
                    Begin(0, from, to, kDragSteps / 2);
                    game->pause();
                    ExpectSnapshotOf(GetBoard()->State(), when + " mid-drag");
                    game->resume();
                    Finish(0, from, to, kDragSteps / 2);
                    game->pause();
                    ExpectSnapshotOf(GetBoard()->State(), when + " mid-glide");
                    game->resume();
                    saves += 2;
                }
                break;
            case 6: {
                // Quit in the middle of a drag, start again and continue.
                auto piece = AnyBoardPiece();
                if (!piece || restores >= 3) break;
                const glm::vec2 from = ScreenOfPiece(*piece);
                Begin(0, from, AnyCell(), kDragSteps / 2);
                const board::BoardState before = GetBoard()->State();
                (void)SnapshotName();
                Close();
                ExpectSnapshotOf(before, when + " at the quit");
                Start("tablet", GetParam() + static_cast<std::uint64_t>(round));
                ASSERT_TRUE(ReachMenu()) << when;
                ASSERT_TRUE(OpenPuzzle(kPieces, true, true, true)) << when;
                const board::BoardState& after = GetBoard()->State();
                for (int id = 0; id < kPieces; ++id) {
                    EXPECT_EQ(after.OnBoard(id), before.OnBoard(id)) << when << ": piece " << id;
                    if (after.OnBoard(id) && before.OnBoard(id)) {
                        EXPECT_EQ(after.Position(id), before.Position(id)) << when << ": piece " << id;
                    }
                }
                EXPECT_EQ(Play()->progressModel->Counter(play::KTPuzzleType::x72, true, true),
                          1 + after.MergesShown());
                ++restores;
                break;
            }
        }
        game->wait(0.4);
        ExpectWhole(when);
        if (HasFailure()) return;
    }
    EXPECT_GT(saves + restores, 0) << "the seed gave no save to look at";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::Values(7u, 19u, 4242u));

}  // namespace
}  // namespace journeys
