#include "board/SnapTarget.h"

#include <gtest/gtest.h>

#include "board/BoardTestSupport.h"
#include "engine/core/Random.h"

using board::BoardGrid;
using namespace board::testing;

namespace {

TEST(SnapTarget, CentresOfTheCellUnderThePieceKeptInsideTheExtendedGrid) {
    struct Case {
        int margin;
        glm::vec2 position;
        glm::vec2 target;
    };
    const Case cases[] = {
        {1, {-10, 300}, {-128, 384}},   // margin column -1
        {1, {1800, 300}, {1920, 384}},  // right margin column 7
        {1, {2100, 300}, {1920, 384}},  // beyond it: kept in column 7
        {0, {-300, 300}, {128, 384}},   // no margins: column 0
        {1, {-300, -300}, {-128, -128}},
        {1, {-256, 0}, {-128, 128}},  // an exact negative step is column -2,
                                      // kept in -1
        {2, {-256, 0}, {-384, 128}},
        {1, {100, 5000}, {128, 1664}},
        {1, {255.9f, 256}, {128, 384}},
    };
    for (const Case& c : cases) {
        const BoardGrid grid{7, 6, 256, 256, c.margin, c.margin};
        const glm::vec3 target = board::GetSnapPosition(grid, c.position, 0, false);
        EXPECT_EQ(glm::vec2(target.x, target.y), c.target)
            << c.margin << " " << c.position.x << "," << c.position.y;
        EXPECT_EQ(target.z, 0);
    }
}

// A turned piece with unequal steps snaps to the swapped lattice, and so does one about to turn;
// the target is always a whole lattice centre, also on the negative side where a half step of an
// odd size must not be rounded toward the picture.
TEST(SnapTarget, TurnedPiecesSnapToTheLatticeOfTheirFinalTurn) {
    const BoardGrid grid{25, 22, 72, 69, 1, 1};
    struct Case {
        int turns;
        bool willRotate;
        glm::vec2 position;
        glm::vec2 target;
    };
    const Case cases[] = {
        {0, false, {100, 100}, {108, 103}},  // plain: 72 x 69 cells
        {1, false, {100, 100}, {103, 108}},  // turned once: 69 wide, 72 high
        {0, true, {100, 100}, {103, 108}},   // about to turn once
        {1, true, {100, 100}, {108, 103}},   // about to turn back upright
        {1, false, {-10, -10}, {-35, -36}},  // the column left of 0: -69 + 34
        {0, false, {-10, -10}, {-36, -35}},
    };
    for (const Case& c : cases) {
        const glm::vec3 target = board::GetSnapPosition(grid, c.position, c.turns, c.willRotate);
        EXPECT_EQ(glm::vec2(target.x, target.y), c.target) << c.turns << c.willRotate;
    }
}

TEST(SnapTarget, EveryDropLandsOnALatticeCentreThatHasAStack) {
    engine::Random random(17);
    for (const board::BoardTemplate& t : board::kBoardTemplates) {
        const BoardGrid grid = GridFor(t, kWidePhone);
        for (int i = 0; i < 400; ++i) {
            const glm::vec2 position{random.range(-3000.0f, 5000.0f), random.range(-3000.0f, 5000.0f)};
            const int turns = random.range(0, 4);
            const bool willRotate = random.range(0, 2) == 1;
            const glm::vec3 target = board::GetSnapPosition(grid, position, turns, willRotate);
            const int finalTurns = board::TurnsAfterSnap(turns, willRotate);
            const glm::ivec2 cell = board::SnapCell(grid, position, turns, willRotate);
            ASSERT_EQ(glm::vec2(target.x, target.y), glm::vec2(grid.LatticeCentre(cell, finalTurns)));
            ASSERT_GE(grid.GetCurrentPositionOfTile({target.x, target.y}), 0) << t.pieceCount;
        }
    }
}

}  // namespace
