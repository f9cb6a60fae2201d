// Pieces under real fingers: out of the tray, across the board at any zoom, into their cells, joined
// with their neighbours, turned by taps, back into the tray; what a second finger may do meanwhile,
// and what is picked where pieces lie over one another.
#include <gtest/gtest.h>

#include "BoardSceneFixture.h"
#include "board/SnapTarget.h"
#include "board/pieces/GlowEffect.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Image.h"

namespace boardtest {
namespace {

// Within a pixel.
constexpr float kPixel = 1.01f;

glm::vec2 Centre(const board::BoardGrid& grid, glm::ivec2 cell, int turns) {
    return glm::vec2(grid.LatticeCentre(cell, turns));
}

TEST(PieceGesturesTest, APieceLeavesTheTrayUnderTheFingerFollowsItAtAnyZoomAndLandsInTheCellUnderIt) {
    struct Case {
        engine::DeviceScreen device;
        float zoom;
    };
    for (const Case c :
         {Case{engine::DeviceScreen::Tablet(), 1.0f}, Case{engine::DeviceScreen::Tablet(), 1.3f},
          Case{engine::DeviceScreen::Phone(), 0.9f}}) {
        SCOPED_TRACE(testing::Message() << c.device.width << " x " << c.device.height << " at " << c.zoom);
        BoardScene scene({.pieces = 42, .device = c.device});
        ASSERT_TRUE(scene.ready());
        ASSERT_TRUE(scene.Cut());
        KTInputManager& view = *scene.layout().view;
        view.SetView(c.zoom, view.Rules().HomePosition());
        scene.Step();

        const int id = 10;
        scene.ScrollTo(id);
        const auto cell = scene.ScreenOfCell(id);
        ASSERT_TRUE(cell);
        const board::BoardGrid grid = scene.board->Grid();
        const glm::vec2 target = Centre(grid, {3, 2}, 0) + glm::vec2(40, -30);
        const glm::vec2 to = scene.ScreenOfBoardPoint(target);
        scene.Down(*cell);
        const int steps = 20;
        for (int i = 1; i <= steps; ++i) {
            const glm::vec2 at = *cell + (to - *cell) * (static_cast<float>(i) / steps);
            scene.Move(at);
            if (i < 4) continue;  // the drag begins past the threshold
            EXPECT_TRUE(scene.HandlerOf(id).Dragging()) << "step " << i;
            const glm::vec2 piece = scene.ScreenOfPiece(id);
            EXPECT_NEAR(piece.x, at.x, kPixel) << "step " << i;
            EXPECT_NEAR(piece.y, at.y, kPixel) << "step " << i;
        }
        scene.Up(to);
        scene.Wait(0.4);
        EXPECT_TRUE(scene.State().OnBoard(id));
        EXPECT_EQ(scene.State().Piece(id).cell, glm::ivec2(3, 2));
        const glm::vec2 landed = scene.ScreenOfPiece(id);
        const glm::vec2 centre = scene.ScreenOfBoardPoint(Centre(grid, {3, 2}, 0));
        EXPECT_NEAR(landed.x, centre.x, kPixel);
        EXPECT_NEAR(landed.y, centre.y, kPixel);
        EXPECT_FALSE(scene.TileAt(id).cell->activeSelf()) << "its cell leaves the tray";
        EXPECT_TRUE(view.activeTileGroups.empty());
        EXPECT_EQ(scene.host->snaps, 1);
        EXPECT_TRUE(scene.State().Validate());
    }
}

// The player's moves, by piece: out of the tray to a board point, turned by taps to a number of
// quarter turns, dragged on the board to a board point.
void Place(BoardScene& scene, int id, glm::vec2 at) {
    scene.PlaceFromTray(id, at);
    ASSERT_TRUE(scene.State().OnBoard(id)) << "piece " << id << " did not leave the tray";
}

void TurnTo(BoardScene& scene, int id, int turns) {
    for (int i = 0; i < 4 && scene.TileAt(id).rotation != turns; ++i) {
        scene.Tap(scene.ScreenOfPiece(id));
        scene.Wait(0.3);
    }
    ASSERT_EQ(scene.TileAt(id).rotation, turns) << "piece " << id;
}

void DragTo(BoardScene& scene, int id, glm::vec2 at) {
    scene.Drag(scene.ScreenOfPiece(id), scene.ScreenOfBoardPoint(at));
    scene.Wait(0.4);
}

// Whether a piece's picture is solid at a board point.
bool SolidAt(BoardScene& scene, int id, glm::vec2 at) {
    const Tile& tile = scene.TileAt(id);
    const glm::vec2 local = at - scene.board->BoardPoint(tile.transform().worldPosition());
    const engine::Texture& t = *tile.object().get<engine::Image>()->texture();
    const int u = static_cast<int>(local.x + t.width() / 2.0f);
    const int v = static_cast<int>(t.height() / 2.0f - local.y);
    return t.pixel(u, v).a >= 128;
}

glm::vec2 PieceAt(BoardScene& scene, int id) {
    return scene.board->BoardPoint(scene.TileAt(id).transform().worldPosition());
}

// With every count and every turn, also with steps that differ sideways and up (288 and 550), a
// piece joins its neighbour exactly when it lies edge to edge with it on the lattice of their turn,
// and the joined group is rigid: no gap, no overlap. One lattice step further is a gap: no join.
TEST(PieceGesturesTest, NeighboursJoinExactlyWhenTheyLieEdgeToEdgeAtEveryCountAndTurn) {
    struct Case {
        int pieces;
        engine::DeviceScreen device;
    };
    for (const Case c :
         {Case{42, engine::DeviceScreen::Tablet()}, Case{72, engine::DeviceScreen::Tablet()},
          Case{143, engine::DeviceScreen::Tablet()}, Case{288, engine::DeviceScreen::Tablet()},
          Case{550, engine::DeviceScreen::Tablet()}, Case{288, engine::DeviceScreen::Phone()}}) {
        SCOPED_TRACE(testing::Message() << c.pieces << " pieces on " << c.device.width);
        BoardScene scene({.pieces = c.pieces, .device = c.device, .rotation = true});
        ASSERT_TRUE(scene.ready());
        ASSERT_TRUE(scene.Cut(nullptr, 1.0f / 3));
        const board::BoardGrid grid = scene.board->Grid();
        const glm::vec2 size(static_cast<float>(grid.columns * grid.pieceHorizontalDistance),
                             static_cast<float>(grid.rows * grid.pieceVerticalDistance));
        int merges = 0;
        for (int turns = 0; turns < 4; ++turns) {
            SCOPED_TRACE(testing::Message() << turns << " quarter turns");
            const int row = turns % 2 == 0 ? 1 : 3;
            const int column = 1 + 3 * (turns / 2);
            const int a = row * grid.columns + column;
            const int b = a + 1;              // right of a in the picture
            const int up = a + grid.columns;  // above a in the picture
            const float x = size.x * (0.12f + 0.22f * static_cast<float>(turns));
            Place(scene, a, {x, size.y * 0.25f});
            TurnTo(scene, a, turns);
            Place(scene, b, {x, size.y * 0.6f});
            TurnTo(scene, b, turns);
            Place(scene, up, {x, size.y * 0.85f});
            TurnTo(scene, up, turns);

            const glm::ivec2 cellA = scene.State().Piece(a).cell;
            const glm::ivec2 cellB = cellA + grid.LatticeOffset(a, b, turns);
            // A little off the centre: the snap finds the cell.
            const glm::vec2 nudge = glm::vec2(grid.Steps(turns)) * 0.2f;
            DragTo(scene, b, Centre(grid, cellB, turns) + nudge);
            EXPECT_EQ(scene.State().Piece(b).cell, cellB);
            EXPECT_EQ(scene.State().Piece(b).group, scene.State().Piece(a).group) << "edge to edge: joined";
            ++merges;
            EXPECT_EQ(PieceAt(scene, b) - PieceAt(scene, a),
                      Centre(grid, cellB, turns) - Centre(grid, cellA, turns))
                << "the group lies rigidly on its lattice";

            const glm::ivec2 beside = cellA + grid.LatticeOffset(a, up, turns);
            const glm::ivec2 gap = beside + (beside - cellA);
            DragTo(scene, up, Centre(grid, gap, turns) - nudge);
            EXPECT_EQ(scene.State().Piece(up).cell, gap);
            EXPECT_NE(scene.State().Piece(up).group, scene.State().Piece(a).group) << "a step apart: no join";
            EXPECT_EQ(scene.host->progress, merges);
            ASSERT_TRUE(scene.State().Validate());
        }
    }
}

// Taken anywhere on it, a piece keeps that place under the finger all the way, also zoomed in.
TEST(PieceGesturesTest, APieceTakenOffCentreKeepsThatPlaceUnderTheFinger) {
    BoardScene scene({.pieces = 72});
    ASSERT_TRUE(scene.ready());
    ASSERT_TRUE(scene.Cut());
    KTInputManager& view = *scene.layout().view;
    view.SetView(1.25f, view.Rules().HomePosition());
    const board::BoardGrid grid = scene.board->Grid();
    Place(scene, 20, Centre(grid, {2, 2}, 0));
    const glm::vec2 grab = scene.ScreenOfPiece(20) + glm::vec2(25, -18);
    const glm::vec2 offset = scene.ScreenOfPiece(20) - grab;
    const glm::vec2 to = grab + glm::vec2(300, 210);
    scene.Down(grab);
    for (int i = 1; i <= 10; ++i) {
        const glm::vec2 at = grab + (to - grab) * (static_cast<float>(i) / 10);
        scene.Move(at);
        if (!scene.HandlerOf(20).Dragging()) continue;
        const glm::vec2 piece = scene.ScreenOfPiece(20);
        EXPECT_NEAR(piece.x, at.x + offset.x, kPixel) << "step " << i;
        EXPECT_NEAR(piece.y, at.y + offset.y, kPixel) << "step " << i;
    }
    EXPECT_TRUE(scene.HandlerOf(20).Dragging());
    scene.Up(to);
}

// A group in the air (held by a finger, or gliding to its cell) is taken by no other finger, turned
// by no tap and joined by no neighbour; once it has landed it joins as any other.
TEST(PieceGesturesTest, AGroupInTheAirIsNeitherPickedNorTurnedNorJoinedUntilItLands) {
    BoardScene scene({.pieces = 42, .rotation = true});
    ASSERT_TRUE(scene.ready());
    ASSERT_TRUE(scene.Cut());
    const board::BoardGrid grid = scene.board->Grid();
    Place(scene, 8, Centre(grid, {1, 3}, 0));
    TurnTo(scene, 8, 0);
    Place(scene, 9, Centre(grid, {4, 4}, 0));
    TurnTo(scene, 9, 0);
    const glm::ivec2 home8 = scene.State().Piece(8).cell;

    // Finger 0 holds piece 8 up in the air, right where it lay.
    const glm::vec2 at8 = scene.ScreenOfPiece(8);
    scene.Down(at8);
    scene.Move(at8 + glm::vec2(20, 0));
    scene.Move(at8);
    ASSERT_TRUE(scene.HandlerOf(8).Dragging());
    // Finger 1 drops piece 9 edge to edge with it: no join with a group in the air.
    const glm::vec2 from9 = scene.ScreenOfPiece(9);
    const glm::vec2 to9 = scene.ScreenOfBoardPoint(Centre(grid, home8 + glm::ivec2(1, 0), 0));
    scene.Drag(from9, to9, 10, 1);
    scene.Wait(0.4);
    EXPECT_NE(scene.State().Piece(9).group, scene.State().Piece(8).group);
    // Finger 1 tries to take piece 8 from finger 0, then taps it: neither lifts nor turns it.
    scene.Drag(at8, at8 + glm::vec2(-200, 0), 6, 1);
    scene.Tap(at8, 1);
    scene.Wait(0.3);
    EXPECT_EQ(scene.TileAt(8).rotation, 0);
    EXPECT_TRUE(scene.HandlerOf(8).Dragging()) << "still finger 0's";

    // Let go: while it glides home a tap or a second finger does nothing to it...
    scene.Up(at8);
    ASSERT_TRUE(scene.HandlerOf(8).InFlight());
    scene.Tap(scene.ScreenOfPiece(8), 1);
    scene.Drag(scene.ScreenOfPiece(8), scene.ScreenOfPiece(8) + glm::vec2(0, 300), 4, 1);
    scene.Wait(0.4);
    EXPECT_EQ(scene.TileAt(8).rotation, 0);
    EXPECT_EQ(scene.State().Piece(8).cell, home8);
    // ...and on landing it joins the neighbour that waited beside it.
    EXPECT_EQ(scene.State().Piece(9).group, scene.State().Piece(8).group);
    EXPECT_TRUE(scene.layout().view->activeTileGroups.empty());
    EXPECT_TRUE(scene.State().Validate());
}

// A join glows and counts once; the piece that completes no picture glows with its group.
TEST(PieceGesturesTest, AJoinGlowsTheGroupAndMovesTheCounterOn) {
    BoardScene scene({.pieces = 42});
    ASSERT_TRUE(scene.ready());
    ASSERT_TRUE(scene.Cut());
    const board::BoardGrid grid = scene.board->Grid();
    Place(scene, 0, Centre(grid, grid.TrueCell(0), 0));
    scene.PlaceFromTray(1, Centre(grid, grid.TrueCell(1), 0) + glm::vec2(30, 20));
    EXPECT_EQ(scene.host->progress, 1);
    EXPECT_EQ(scene.State().Piece(1).group, 0);
    EXPECT_EQ(scene.TileAt(1).groupId, 0);
    EXPECT_EQ(scene.TileAt(1).object().parent(), scene.board->GroupObject(0)) << "the scene follows the join";
    EXPECT_EQ(scene.board->GroupObject(1)->childCount(), 0u) << "the emptied group stays, empty";
    // The glow has come and gone: 0.15 s up and 0.2 s back.
    scene.Wait(0.4);
    EXPECT_EQ(scene.TileAt(1).object().get<GlowEffect>(), nullptr);
    scene.PlaceFromTray(2, Centre(grid, grid.TrueCell(2), 0));
    EXPECT_EQ(scene.host->progress, 2);
    const std::string kGroupSortGroup = std::string(Board::kSortGroupPrefix) + "2";
    EXPECT_EQ(scene.board->GroupObject(0)->parent()->name(), kGroupSortGroup) << "3 pieces: sort group 2";
}

// A lone piece let go over the tray goes back into its cell; a group of two does not.
TEST(PieceGesturesTest, ALonePieceDroppedOnTheTrayGoesBackIntoItsCell) {
    BoardScene scene({.pieces = 42});
    ASSERT_TRUE(scene.ready());
    ASSERT_TRUE(scene.Cut());
    const board::BoardGrid grid = scene.board->Grid();
    Place(scene, 30, Centre(grid, {2, 2}, 0));
    const glm::vec2 overTray{static_cast<float>(scene.world().screen().width) - 100, 700};
    scene.Drag(scene.ScreenOfPiece(30), overTray);
    scene.Wait(0.4);
    EXPECT_TRUE(scene.State().InTray(30));
    EXPECT_FALSE(scene.TileAt(30).object().activeSelf());
    EXPECT_TRUE(scene.TileAt(30).cell->activeSelf());
    EXPECT_FALSE(scene.TileAt(30).shadowRef) << "a piece in the tray has no shadow";
    EXPECT_TRUE(scene.layout().view->activeTileGroups.empty());

    Place(scene, 0, Centre(grid, grid.TrueCell(0), 0));
    Place(scene, 1, Centre(grid, grid.TrueCell(1), 0));
    ASSERT_EQ(scene.State().Piece(1).group, 0);
    scene.Drag(scene.ScreenOfPiece(1), overTray);
    scene.Wait(0.4);
    EXPECT_TRUE(scene.State().OnBoard(0));
    EXPECT_TRUE(scene.State().OnBoard(1)) << "a group glides to the nearest cell instead";
    EXPECT_TRUE(scene.State().Validate());
}

// Each lifted group takes the next two sort orders, so the one lifted last draws on top; the play
// canvas lies under lifted groups and goes back over resting ones when the last one lands.
TEST(PieceGesturesTest, LiftedGroupsDrawInTheOrderTheyWereLifted) {
    BoardScene scene({.pieces = 42});
    ASSERT_TRUE(scene.ready());
    ASSERT_TRUE(scene.Cut());
    const board::BoardGrid grid = scene.board->Grid();
    Place(scene, 14, Centre(grid, {1, 1}, 0));
    Place(scene, 20, Centre(grid, {4, 3}, 0));
    engine::Canvas& sort = *scene.layout().canvasSort;
    auto order = [&](int id) { return scene.TileAt(id).object().get<engine::Canvas>()->sortingOrder(); };
    const glm::vec2 a = scene.ScreenOfPiece(14);
    const glm::vec2 b = scene.ScreenOfPiece(20);
    scene.Drag(a, a + glm::vec2(60, 0), 4, 0, false);
    EXPECT_EQ(order(14), 30002);
    EXPECT_EQ(sort.sortingOrder(), 30001);
    scene.Drag(b, b + glm::vec2(60, 0), 4, 1, false);
    EXPECT_EQ(order(20), 30004);
    EXPECT_EQ(scene.TileAt(20).shadowRef->get<engine::Canvas>()->sortingOrder(), 30003);
    scene.Up(a + glm::vec2(60, 0), 0);
    EXPECT_EQ(order(14), 30000);
    EXPECT_EQ(sort.sortingOrder(), 30001) << "a group is still lifted";
    scene.Up(b + glm::vec2(60, 0), 1);
    EXPECT_EQ(sort.sortingOrder(), 30005);
    EXPECT_EQ(engine::Camera::main(scene.world())->depth(), KTTileHandler::kRestingCameraDepth);
}

// What is drawn on top is what a finger takes: a loose piece lies over a large group, and where
// two pieces' edges overlap, the one whose picture is under the finger.
TEST(PieceGesturesTest, TheFingerTakesWhatIsDrawnOnTop) {
    BoardScene scene({.pieces = 42});
    ASSERT_TRUE(scene.ready());
    ASSERT_TRUE(scene.Cut());
    const board::BoardGrid grid = scene.board->Grid();
    for (int id : {0, 1, 7, 8}) Place(scene, id, Centre(grid, grid.TrueCell(id), 0));
    ASSERT_EQ(scene.State().Members(0).size(), 4u);
    // A loose piece dropped over the group's middle lies over it, and is what a finger lifts there.
    Place(scene, 40, Centre(grid, grid.TrueCell(8), 0));
    const glm::vec2 over = scene.ScreenOfPiece(40);
    EXPECT_LT(scene.TileAt(40).transform().worldPosition().z, scene.TileAt(8).transform().worldPosition().z)
        << "nearer the camera, so drawn over";
    scene.Drag(over, over + glm::vec2(400, 300), 6, 0, false);
    EXPECT_TRUE(scene.HandlerOf(40).Dragging());
    EXPECT_FALSE(scene.State().Piece(0).held);
    scene.Up(over + glm::vec2(400, 300));
    scene.Wait(0.4);

    // Two loose pieces side by side, one's colliders reaching over the other's edge: along the line
    // between them, wherever just one of the two pictures is solid, that one is what the finger takes.
    Place(scene, 30, Centre(grid, {3, 4}, 0));
    Place(scene, 33, Centre(grid, {4, 4}, 0));
    const glm::vec2 left = Centre(grid, {3, 4}, 0);
    const glm::vec2 step{static_cast<float>(grid.pieceHorizontalDistance), 0};
    for (auto [id, other] : {std::pair{30, 33}, std::pair{33, 30}}) {
        std::optional<glm::vec2> found;
        const glm::vec2 up{0, static_cast<float>(grid.pieceVerticalDistance)};
        for (float f = 0.3f; f <= 0.7f && !found; f += 0.02f)
            for (float g = -0.4f; g <= 0.4f && !found; g += 0.05f) {
                const glm::vec2 at = left + step * f + up * g;
                if (SolidAt(scene, id, at) && !SolidAt(scene, other, at)) found = at;
            }
        ASSERT_TRUE(found) << "the pictures of " << id << " and " << other << " part somewhere";
        const glm::vec2 at = scene.ScreenOfBoardPoint(*found);
        scene.Drag(at, at + glm::vec2(0, 200), 6, 0, false);
        EXPECT_TRUE(scene.HandlerOf(id).Dragging()) << "piece " << id;
        scene.Up(at + glm::vec2(0, 200));
        scene.Wait(0.4);
        DragTo(scene, id, Centre(grid, id == 30 ? glm::ivec2{3, 4} : glm::ivec2{4, 4}, 0));
    }
}

}  // namespace
}  // namespace boardtest
