// The board's home view and the open top bar, on every screen shape the game runs on and at every
// piece count of both qualities: no cell of the picture lies under the bar, at the fitted view or
// at the view the puzzle opens with, and every cell lies on the screen left of the tray.
#include <gtest/gtest.h>

#include <string>

#include "board/BoardGrid.h"
#include "board/BoardTemplates.h"
#include "board/BoardViewRules.h"
#include "play/GamePlayManager.h"
#include "scenes/puzzle/play/PlayLayout.h"

namespace {

using board::ViewRect;
using board::ViewRules;

constexpr float kCanvasHeight = 1536;

struct Screen {
    const char* name;
    float width, height;
};
// From 4:3 to 2.2:1: the tablet, 3:2, 16:10, the phone (16:9), 19.5:9 and 2.2:1.
constexpr Screen kScreens[] = {
    {"2048x1536", 2048, 1536}, {"2160x1440", 2160, 1440}, {"2560x1600", 2560, 1600},
    {"1920x1080", 1920, 1080}, {"2340x1080", 2340, 1080}, {"2376x1080", 2376, 1080},
};

// The rectangle of a picture cell in view units at a view, as the puzzle scene places the board:
// the frames' left side 900 units left of the border container, the board at its play-area offset
// in it, in board units that are half size below high resolution.
ViewRect CellAt(const board::BoardTemplate& t, const board::BoardGrid& grid, glm::ivec2 cell, float scale,
                glm::vec2 position) {
    const float unit = t.quality == board::Quality::HD ? 1.0f : 2.0f;
    const glm::vec2 centre(grid.LatticeCentre(cell, 0));
    const glm::vec2 half{grid.pieceHorizontalDistance / 2.0f, grid.pieceVerticalDistance / 2.0f};
    auto view = [&](glm::vec2 local) {
        const glm::vec2 inFrames = unit * (glm::vec2{t.playAreaOffsetX, t.playAreaOffsetY} + local);
        return position + scale * (inFrames - glm::vec2{board::kFrameReferenceWidth / 2, 0});
    };
    return {view(centre - half), view(centre + half)};
}

TEST(PlayLayout, NoCellOfAnyBoardLiesUnderTheOpenTopBar) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        const glm::vec2 units{kCanvasHeight * screen.width / screen.height, kCanvasHeight};
        const ViewRect bar = scenes::TopBarRoom(units);
        const ViewRect play{{-units.x / 2, -units.y / 2},
                            {units.x / 2 - board::kTrayStripWidth, units.y / 2}};
        for (const board::BoardTemplate& t : board::kBoardTemplates) {
            SCOPED_TRACE(std::to_string(t.pieceCount) + (t.quality == board::Quality::HD ? " HD" : " SD"));
            ViewRules rules =
                ViewRules::ForScreen(screen.width, screen.height, t.quality == board::Quality::HD);
            rules.FitHome(screen.width, screen.height, {bar});
            EXPECT_GE(rules.homeScale, rules.minScale) << "the springs leave the home view alone";
            EXPECT_LE(rules.homeScale, 1);
            const board::BoardGrid grid =
                board::BoardGrid::From(t, board::ExtraTileSpaceFor(t, screen.width, screen.height));
            const float opening = GamePlayManager::kBoardZoomScale * rules.homeScale;
            for (float scale : {rules.homeScale, opening}) {
                int covered = 0, off = 0;
                for (int row = 0; row < t.rows; ++row)
                    for (int column = 0; column < t.columns; ++column) {
                        const ViewRect cell = CellAt(t, grid, {column, row}, scale, rules.HomePosition());
                        if (cell.Overlaps(bar)) ++covered;
                        if (cell.low.x < play.low.x - 0.5f || cell.low.y < play.low.y - 0.5f ||
                            cell.high.x > play.high.x + 0.5f || cell.high.y > play.high.y + 0.5f)
                            ++off;
                    }
                EXPECT_EQ(covered, 0) << "cells under the bar at scale " << scale;
                EXPECT_EQ(off, 0) << "cells off the play area at scale " << scale;
            }
        }
    }
}

// Where the usual view leaves the bar clear (the widest screens) it stays the home view: scale 1,
// the picture centred in the play area.
TEST(PlayLayout, AScreenWithRoomBesideTheBoardKeepsTheUsualHomeView) {
    const glm::vec2 units{kCanvasHeight * 2376 / 1080, kCanvasHeight};
    ViewRules rules = ViewRules::ForScreen(2376, 1080, true);
    rules.FitHome(2376, 1080, {scenes::TopBarRoom(units)});
    EXPECT_EQ(rules.homeScale, 1);
    EXPECT_EQ(rules.HomePosition(), glm::vec2(-124, 0));
}

}  // namespace
