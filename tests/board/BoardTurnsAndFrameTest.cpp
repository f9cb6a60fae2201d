// Taps that turn a group, the locked frame, a restored board shown as its state says, the restart,
// and the board view's pan, pinch, springs and fit, all through real fingers.
#include <gtest/gtest.h>

#include "BoardSceneFixture.h"
#include "board/hud/Timer.h"
#include "board/pieces/MousePositionShadow.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Image.h"

namespace boardtest {
namespace {

glm::vec2 Centre(const board::BoardGrid& grid, glm::ivec2 cell, int turns = 0) {
    return glm::vec2(grid.LatticeCentre(cell, turns));
}

// Quick taps queue turns: the one running and two more; a fourth is dropped. A finger lifted 9
// pixels or more from where it went down is no tap.
TEST(BoardTurnsTest, TapsTurnAGroupClockwiseAndQueueAtMostTwoMore) {
    BoardScene scene({.pieces = 42, .rotation = true});
    ASSERT_TRUE(scene.ready());
    ASSERT_TRUE(scene.Cut());
    const board::BoardGrid grid = scene.board->Grid();
    scene.PlaceFromTray(0, Centre(grid, {0, 0}));
    scene.PlaceFromTray(1, Centre(grid, {3, 3}));
    const int start = scene.TileAt(0).rotation;
    const glm::vec2 at = scene.ScreenOfPiece(0);
    for (int i = 0; i < 4; ++i) scene.Tap(at);
    scene.Wait(1);
    EXPECT_EQ(scene.TileAt(0).rotation, (start + 3) % 4);
    EXPECT_EQ(scene.State().Piece(0).rotation, (start + 3) % 4);
    EXPECT_NEAR(scene.TileAt(0).transform().localEulerAngles().z,
                std::fmod(360.0f - 90.0f * static_cast<float>((start + 3) % 4), 360.0f), 0.01f);

    const int before = scene.TileAt(1).rotation;
    const glm::vec2 other = scene.ScreenOfPiece(1);
    scene.Down(other);
    scene.Up(other + glm::vec2(9, 0));
    scene.Wait(0.3);
    EXPECT_EQ(scene.TileAt(1).rotation, before) << "9 pixels is no tap";
    scene.Down(other);
    scene.Up(other + glm::vec2(6, 0));
    scene.Wait(0.3);
    EXPECT_EQ(scene.TileAt(1).rotation, (before + 1) % 4);
    EXPECT_TRUE(scene.State().Validate());
    EXPECT_TRUE(scene.layout().view->activeTileGroups.empty());
}

// A turned group's shadow falls to the lower right on screen, lifted or resting.
TEST(BoardTurnsTest, AShadowFallsToTheLowerRightWhateverTheTurn) {
    BoardScene scene({.pieces = 42, .rotation = true});
    ASSERT_TRUE(scene.ready());
    ASSERT_TRUE(scene.Cut());
    const board::BoardGrid grid = scene.board->Grid();
    scene.PlaceFromTray(5, Centre(grid, {2, 2}));
    for (int turn = 0; turn < 4; ++turn) {
        const Tile& tile = scene.TileAt(5);
        const glm::vec2 piece = scene.ScreenOfPiece(5);
        const glm::vec2 resting = scene.Screen(tile.shadowRef->transform().worldPosition()) - piece;
        EXPECT_GT(resting.x, 0) << "turn " << tile.rotation;
        EXPECT_GT(resting.y, 0) << "turn " << tile.rotation << ": below on screen";
        const glm::vec2 at = scene.ScreenOfPiece(5);
        scene.Drag(at, at + glm::vec2(80, 0), 4, 0, false);
        const glm::vec2 lifted =
            scene.Screen(tile.shadowRef->transform().worldPosition()) - scene.ScreenOfPiece(5);
        EXPECT_GT(lifted.x, resting.x) << "further while lifted";
        EXPECT_GT(lifted.y, resting.y);
        scene.Up(at + glm::vec2(80, 0));
        scene.Wait(0.4);
        scene.Tap(scene.ScreenOfPiece(5));
        scene.Wait(0.4);
    }
}

// A board put back from a save shows what its state says, and a group holding three corners in
// place locks the frame: it can be neither dragged nor turned, and fades while it is pressed.
TEST(BoardFrameTest, ARestoredBoardShowsItsStateAndTheLockedFrameStaysPut) {
    BoardScene scene({.pieces = 42, .rotation = true});
    ASSERT_TRUE(scene.ready());
    ASSERT_TRUE(scene.Cut());
    Board& board = *scene.board;
    const board::BoardGrid grid = board.Grid();
    // Everything but the pieces of the second row is in one group, in place; piece 8 lies apart.
    std::vector<board::RestingPiece> saved;
    for (int id = 0; id < 42; ++id) {
        const glm::ivec2 cell = grid.TrueCell(id);
        if (cell.y == 1) continue;
        saved.push_back({id, 0, 0, cell});
    }
    saved.push_back({8, 8, 2, {-1, 2}});
    ASSERT_TRUE(board.State().Restore(saved));
    board.SortGroupsForLoadedGameState();
    scene.Step();
    EXPECT_TRUE(board.State().Validate());
    for (int id = 0; id < 42; ++id) {
        const Tile& tile = scene.TileAt(id);
        const bool onBoard = grid.TrueCell(id).y != 1 || id == 8;
        EXPECT_EQ(tile.object().activeSelf(), onBoard) << "piece " << id;
        EXPECT_EQ(tile.cell->activeSelf(), !onBoard) << "piece " << id;
        if (!onBoard) continue;
        EXPECT_EQ(glm::vec2(board.BoardPoint(tile.transform().worldPosition())),
                  glm::vec2(board.State().Position(id)));
        EXPECT_EQ(tile.object().get<engine::Canvas>()->sortingOrder(), 30000)
            << "a save rests as a drop does";
        EXPECT_TRUE(tile.shadowRef) << "piece " << id;
    }
    EXPECT_EQ(scene.TileAt(8).rotation, 2);
    EXPECT_EQ(board.GroupObject(0)->parent()->name(), std::string(Board::kSortGroupPrefix) + "34");

    board.CheckLockToBorders(scene.TileAt(0).object());
    ASSERT_TRUE(board.BordersLocked());
    EXPECT_EQ(board.LockGroupName(), "0");
    const glm::vec2 corner = scene.ScreenOfPiece(41);
    scene.Down(corner);
    EXPECT_TRUE(board.longPress);
    scene.Wait(0.7);
    EXPECT_NEAR(scene.TileAt(30).object().get<engine::Image>()->alpha(), 0, 0.01)
        << "pressed, the frame fades";
    for (int i = 1; i <= 6; ++i) scene.Move(corner + glm::vec2(-40.0f * i, 30.0f * i));
    EXPECT_FALSE(scene.HandlerOf(41).Dragging()) << "the locked frame does not move";
    scene.Up(corner + glm::vec2(-240, 180));
    scene.Wait(0.2);
    EXPECT_NEAR(scene.TileAt(30).object().get<engine::Image>()->alpha(), 1, 0.01);
    scene.Tap(corner);
    scene.Wait(0.3);
    EXPECT_EQ(scene.TileAt(41).rotation, 0) << "nor does it turn";
    EXPECT_EQ(board.State().Piece(41).cell, grid.TrueCell(41));
}

// A restart puts every piece back into the tray in its own group, with new turns, the frame
// unlocked; the tray shows every cell again.
TEST(BoardFrameTest, ARestartPutsEveryPieceBackIntoTheTray) {
    BoardScene scene({.pieces = 42, .rotation = true});
    ASSERT_TRUE(scene.ready());
    ASSERT_TRUE(scene.Cut());
    Board& board = *scene.board;
    const board::BoardGrid grid = board.Grid();
    for (int id : {0, 1, 7}) scene.PlaceFromTray(id, Centre(grid, grid.TrueCell(id)));
    board.Restart();
    scene.layout().tray->RepositionCellsForRestart();
    scene.Wait(1);
    EXPECT_TRUE(board.State().Validate());
    const board::TileStack& tray = board.State().Stack(board.TrayStackIndex());
    ASSERT_EQ(tray.Count(), 42);
    for (int id = 0; id < 42; ++id) {
        EXPECT_EQ(tray[id], id);
        const Tile& tile = scene.TileAt(id);
        EXPECT_FALSE(tile.object().activeSelf());
        EXPECT_TRUE(tile.cell->activeSelf());
        EXPECT_EQ(tile.groupId, id);
        EXPECT_EQ(tile.object().parent(), board.GroupObject(id));
        EXPECT_FALSE(tile.shadowRef);
    }
    EXPECT_FALSE(board.BordersLocked());
    EXPECT_EQ(board.sortGroupDictionary.size(), 43u);
    EXPECT_EQ(scene.world().findAllWithTag(Board::kSortGroupTag).size(), 43u) << "the old layers are gone";
    // And play goes on as on a new board.
    scene.PlaceFromTray(3, Centre(grid, grid.TrueCell(3)));
    EXPECT_TRUE(board.State().OnBoard(3));
}

// The view: one finger on empty board pans, two pinch about their middle; past the limits it
// springs back when the fingers lift; a fit goes home. A pan or pinch that begins on a piece is
// none.
TEST(BoardViewTest, PanAndPinchOnEmptyBoardSpringBackInsideTheLimits) {
    BoardScene scene({.pieces = 42});
    ASSERT_TRUE(scene.ready());
    ASSERT_TRUE(scene.Cut());
    scene.Step();
    KTInputManager& view = *scene.layout().view;
    const glm::vec2 home = view.Rules().HomePosition();
    ASSERT_EQ(view.Position(), home);

    // The pieces are all in the tray: the board is empty.
    const glm::vec2 empty = scene.ScreenOfBoardPoint({300, 300});
    scene.Drag(empty, empty + glm::vec2(120, 0), 6, 0, false);
    EXPECT_GT(view.Position().x, home.x) << "the board follows the finger";
    // On past the limit the board follows less and less, and springs back to it when let go.
    for (int i = 1; i <= 10; ++i) scene.Move(empty + glm::vec2(120.0f + 60.0f * i, 0));
    const float limit = home.x + view.Rules().HalfRange(1).x;
    EXPECT_GT(view.Position().x, limit);
    EXPECT_LT(view.Position().x - limit, 600 - (view.Position().x - limit)) << "damped";
    scene.Up(empty + glm::vec2(720, 0));
    scene.Wait(1.2);
    EXPECT_NEAR(view.Position().x, limit, 0.5f);
    view.SetView(1, home);

    // Spread two fingers: the point between them stays where it is.
    const glm::vec2 a = empty, b = empty + glm::vec2(200, 0);
    const glm::vec2 middle = (a + b) * 0.5f;
    const glm::vec3 underMiddle = scene.board->transform().inverseTransformPoint(
        scene.layout().mainCamera->screenToWorldPoint(middle.x, middle.y, 0));
    scene.Down(a, 0);
    scene.Down(b, 1);
    for (int i = 1; i <= 8; ++i) {
        scene.app->input().Push(engine::PointerMove{0, a - glm::vec2(30.0f * i, 0)});
        scene.app->input().Push(engine::PointerMove{1, b + glm::vec2(30.0f * i, 0)});
        scene.Step();
    }
    EXPECT_GT(view.Scale(), 1.2f);
    const glm::vec2 stays = scene.ScreenOfBoardPoint({underMiddle.x, underMiddle.y});
    // Each finger's move is a pinch event of its own, so the middle wobbles by a few pixels.
    EXPECT_NEAR(stays.x, middle.x, 5);
    EXPECT_NEAR(stays.y, middle.y, 5);
    EXPECT_EQ(scene.layout().gameplay->transform().localScale().x, view.Scale()) << "the board follows";
    EXPECT_FLOAT_EQ(scene.layout().background->transform().localScale().x, view.Scale() * 2.5f);
    for (int i = 9; i <= 24; ++i) {
        scene.app->input().Push(engine::PointerMove{0, a - glm::vec2(30.0f * i, 0)});
        scene.app->input().Push(engine::PointerMove{1, b + glm::vec2(30.0f * i, 0)});
        scene.Step();
    }
    EXPECT_GT(view.Scale(), view.MAXSCALE) << "elastic past the top";
    EXPECT_LT(view.Scale(), 1.49f * view.MAXSCALE);
    scene.Up(a - glm::vec2(720, 0), 0);
    scene.Up(b + glm::vec2(720, 0), 1);
    scene.Wait(1.5);
    EXPECT_NEAR(view.Scale(), view.MAXSCALE, 0.002f) << "springs back to the top";

    view.FitToScreen();
    scene.Wait(1.2);
    EXPECT_FLOAT_EQ(view.Scale(), 1);
    EXPECT_EQ(view.Position(), home);

    // Two fingers, one of them on a piece: no pinch.
    scene.PlaceFromTray(4, {1200, 900});
    const glm::vec2 onPiece = scene.ScreenOfPiece(4);
    scene.Down(onPiece, 0);
    scene.Down(empty, 1);
    for (int i = 1; i <= 6; ++i) {
        scene.app->input().Push(engine::PointerMove{1, empty + glm::vec2(40.0f * i, 0)});
        scene.Step();
    }
    EXPECT_FLOAT_EQ(view.Scale(), 1);
    scene.Up(onPiece, 0);
    scene.Up(empty + glm::vec2(240, 0), 1);
}

// The mouse wheel holds no piece: over a piece on the board it zooms about the pointer as it does
// over empty board, and the piece stays where it lies.
TEST(BoardViewTest, TheWheelOverAPieceZoomsAboutThePointer) {
    BoardScene scene({.pieces = 42});
    ASSERT_TRUE(scene.ready());
    ASSERT_TRUE(scene.Cut());
    scene.Step();
    KTInputManager& view = *scene.layout().view;
    scene.PlaceFromTray(4, {1200, 900});
    scene.Wait(0.5);
    const glm::vec3 lies = scene.TileAt(4).transform().localPosition();
    const glm::vec2 pointer = scene.ScreenOfPiece(4) + glm::vec2(5, -5);
    const glm::vec3 underPointer = scene.board->transform().inverseTransformPoint(
        scene.layout().mainCamera->screenToWorldPoint(pointer.x, pointer.y, 0));
    ASSERT_FLOAT_EQ(view.Scale(), 1);
    for (int i = 0; i < 3; ++i) {
        scene.app->input().Push(engine::WheelTurn{pointer, {0, 120}, 77});
        scene.Step();
    }
    EXPECT_GT(view.Scale(), 1.05f) << "zoomed in over the piece";
    const glm::vec2 stays = scene.ScreenOfBoardPoint({underPointer.x, underPointer.y});
    EXPECT_NEAR(stays.x, pointer.x, 1);
    EXPECT_NEAR(stays.y, pointer.y, 1);
    scene.Wait(1);
    EXPECT_EQ(scene.TileAt(4).transform().localPosition(), lies) << "no piece was lifted";
    EXPECT_TRUE(view.activeTileGroups.empty());
}

// The clock counts game time from a restart, holds still while paused, carries a saved count on,
// and shows or hides itself with the tray's two layouts; hidden, it still counts.
TEST(BoardClockTest, TheClockCountsShowsAndHides) {
    BoardScene scene({.pieces = 42});
    ASSERT_TRUE(scene.ready());
    scene.Step();  // the clock's first frame, long before the board is ready
    Timer& timer = *scene.layout().timer;
    engine::Transform& trayView = timer.inventoryPanel->transform();
    timer.HideTimer();
    EXPECT_FLOAT_EQ(trayView.size().y, Timer::kTrayViewHeightWithoutClock);
    EXPECT_FALSE(timer.timerLabel->object().activeSelf());
    timer.OnRestart();
    timer.StartTimer(83.5f);
    EXPECT_FLOAT_EQ(trayView.size().y, Timer::kTrayViewHeightWithClock);
    scene.Step();
    EXPECT_EQ(timer.timerLabel->text(), "00:01:23");
    scene.Wait(10);
    timer.Pause();
    scene.Wait(30);
    timer.Resume();
    scene.Wait(1);
    EXPECT_NEAR(timer.TimeElapsed(), 83.5f + 11, 0.1f);
    timer.HideTimer();
    scene.Wait(5);
    EXPECT_NEAR(timer.TimeElapsed(), 83.5f + 16, 0.1f) << "hidden, the clock still counts";
}

}  // namespace
}  // namespace boardtest
