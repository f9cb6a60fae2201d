// The board stands clear of the controls: on screens from 4:3 to 2.2:1 and at every piece count,
// no control over the board (the open top bar with Fit, Pan and Zoom, its arrow, the menu and the
// view tools' buttons) covers a cell of the picture, at the view the puzzle opens with and at the
// fitted view. A tap on a piece there pressed Fit or switched Pan instead of turning the piece.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/Board.h"
#include "board/BoardGrid.h"
#include "core/GameDirector.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "journeys/play/PlayJourney.h"
#include "platform/PrefStore.h"
#include "play/GamePlayManager.h"
#include "play/KTInGameMenuController.h"
#include "support/ScreenChecks.h"

namespace journeys {
namespace {

// What a rounding of the draw walk may add at an edge.
constexpr float kPixel = 1;

class BoardClear : public PlayJourney, public ::testing::WithParamInterface<const char*> {
  protected:
    // The screen rectangle of a piece's true cell.
    engine::ScreenRect CellOnScreen(int id) {
        Board* board = GetBoard();
        engine::Camera* camera = engine::Camera::main(game->world());
        const board::BoardGrid grid = board->Grid();
        const glm::vec2 centre(grid.LatticeCentre(grid.TrueCell(id), 0));
        const glm::vec2 half{grid.pieceHorizontalDistance / 2.0f, grid.pieceVerticalDistance / 2.0f};
        glm::vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        for (glm::vec2 corner : {centre - half, centre + half}) {
            const glm::vec3 p =
                camera->worldToScreenPoint(board->transform().transformPoint({corner.x, corner.y, 0}));
            low = glm::min(low, glm::vec2(p.x, p.y));
            high = glm::max(high, glm::vec2(p.x, p.y));
        }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // Every control that shows over the board or the tray.
    std::vector<driver::ScreenObject> Controls() {
        std::vector<driver::ScreenObject> controls;
        for (driver::ScreenObject& shown : game->screen())
            if (shown.path.find("/Controls/") != std::string::npos) controls.push_back(std::move(shown));
        return controls;
    }

    static bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
        return a.x + kPixel < b.x + b.w && b.x + kPixel < a.x + a.w && a.y + kPixel < b.y + b.h &&
               b.y + kPixel < a.y + a.h;
    }

    // No control lies over a cell of the picture, and every cell lies on the screen left of the tray.
    void ExpectCellsClear(const std::string& view) {
        SCOPED_TRACE(view);
        Board* board = GetBoard();
        ASSERT_TRUE(board);
        const std::vector<driver::ScreenObject> controls = Controls();
        ASSERT_FALSE(controls.empty());
        const bool barOpen = std::any_of(controls.begin(), controls.end(), [](const driver::ScreenObject& c) {
            return c.path.ends_with("/Top Bar");
        });
        EXPECT_TRUE(barOpen) << "the top bar opens with the puzzle";
        const engine::ScreenInfo& screen = game->world().screen();
        const float trayLeft =
            static_cast<float>(screen.width) - board::kTrayStripWidth * testing_support::UnitOf(screen);
        int covered = 0;
        for (int id = 0; id < board->PieceCount(); ++id) {
            const engine::ScreenRect cell = CellOnScreen(id);
            EXPECT_GE(cell.x + kPixel, 0) << "piece " << id;
            EXPECT_GE(cell.y + kPixel, 0) << "piece " << id;
            EXPECT_LE(cell.x + cell.w, trayLeft + kPixel) << "piece " << id;
            EXPECT_LE(cell.y + cell.h, static_cast<float>(screen.height) + kPixel) << "piece " << id;
            for (const driver::ScreenObject& control : controls)
                if (Overlap(cell, control.rect)) {
                    ++covered;
                    ADD_FAILURE() << control.path << " covers the cell of piece " << id;
                    break;
                }
        }
        EXPECT_EQ(covered, 0) << "of " << board->PieceCount() << " cells";
    }
};

TEST_P(BoardClear, NoControlCoversACellAtTheOpeningOrTheFittedView) {
    Start(GetParam());
    ASSERT_TRUE(ReachMenu());
    Hub()->Preferences().SetInt("IsPinchZoomTutorialShown", 1);
    for (int pieces : {42, 72, 143, 288, 550}) {
        SCOPED_TRACE(pieces);
        ASSERT_TRUE(OpenPuzzle(pieces, false, true, false));
        // The puzzle opens with the top bar unfolded; the journey's opening folds it away.
        KTInGameMenuController* menu = Play()->inGameMenu.get();
        ASSERT_TRUE(menu);
        if (menu->TopMenuClosed()) Press("Button - Tools");
        game->wait(1.5);
        ExpectCellsClear("opening view");
        // Zoomed in and panned aside first, so that the fit has somewhere to come back from.
        DragOnBoard({60, 60}, {260, 160});
        Press("Button - Fit");
        game->wait(1.5);
        ExpectCellsClear("fitted view");
        if (pieces == 42 || pieces == 550)
            testing_support::LookShot(*game, "board-fitted-" + std::to_string(pieces) + "-" + GetParam());
        Press("Button - Menu");
        game->wait(0.5);
        Press("Button - Exit");
        ASSERT_TRUE(BackToMenu());
    }
}

// 4:3, 16:10, 16:9 and 2.2:1.
INSTANTIATE_TEST_SUITE_P(Screens, BoardClear,
                         ::testing::Values("tablet", "2560x1600@320", "phone", "2376x1080@400"),
                         DeviceTestName);

}  // namespace
}  // namespace journeys
