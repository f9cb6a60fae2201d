// The board's smaller parts on their own: the tray's relayout, a piece's touch component, the
// board view's registry and its smallest zoom, the picture loading bar, and the developer panel's
// shuffle switch.
#include <gtest/gtest.h>

#include "BoardSceneFixture.h"
#include "board/TrayLayout.h"
#include "board/hud/KTGameLoadingProgress.h"
#include "board/tray/CellScript.h"
#include "devtools/DevTool.h"
#include "engine/draw/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/widgets/Slider.h"
#include "play/GamePlayManager.h"
#include "support/LogCapture.h"

namespace boardtest {
namespace {

// Cells hidden from the tray leave no gap: the rest take consecutive slots and the content
// shrinks by their slots; a second restart relayout waits for the first.
TEST(TrayTest, HiddenCellsLeaveNoGapAndRestartRelayoutsTakeTurns) {
    BoardScene scene({.pieces = 42, .shuffle = false});
    ASSERT_TRUE(scene.ready());
    ASSERT_TRUE(scene.Cut());
    FBListViewController& tray = *scene.layout().tray;
    engine::Transform& content = tray.object().transform();
    EXPECT_FLOAT_EQ(content.size().y, board::TrayContentHeight(42));
    EXPECT_FLOAT_EQ(tray.Cells()[41]->transform().anchoredPosition().y, -7480);
    for (int i : {0, 3, 4}) tray.Cells()[static_cast<std::size_t>(i)]->object().setActive(false);
    tray.RepositionCells();
    scene.Wait(0.5);
    EXPECT_FLOAT_EQ(content.size().y, board::TrayContentHeight(42) - 3 * 180);
    int slot = 0;
    for (const auto& cell : tray.Cells()) {
        if (!cell->object().activeSelf()) continue;
        EXPECT_FLOAT_EQ(cell->transform().anchoredPosition().y, board::TraySlotY(slot)) << "slot " << slot;
        ++slot;
    }

    for (const auto& cell : tray.Cells()) cell->object().setActive(true);
    tray.RepositionCellsForRestart();
    tray.RepositionCellsForRestart();
    scene.Step();
    EXPECT_TRUE(tray.isBusy);
    scene.Wait(0.6);
    EXPECT_FALSE(tray.isBusy) << "both ran, one after the other";
    EXPECT_FLOAT_EQ(tray.Cells()[3]->transform().anchoredPosition().y, board::TraySlotY(3));
}

// A touch component follows only drags it may begin, and answers each begin once.
TEST(TouchHandlerTest, ADragBeginsOnceAndNotWhileTheBoardRefusesDrags) {
    BoardScene scene({.pieces = 42});
    ASSERT_TRUE(scene.ready());
    ASSERT_TRUE(scene.Cut());
    const board::BoardGrid grid = scene.board->Grid();
    scene.PlaceFromTray(9, glm::vec2(grid.LatticeCentre({3, 3}, 0)));
    KTTileHandler& piece = scene.HandlerOf(9);

    scene.board->canHandle = false;
    piece.isPieceFetched = true;
    EXPECT_FALSE(piece.BeginDrag(0, {0, 0}));
    EXPECT_TRUE(piece.isPieceFetched) << "a refused begin changes nothing";
    scene.board->canHandle = true;

    EXPECT_TRUE(piece.BeginDrag(0, scene.ScreenOfPiece(9)));
    EXPECT_TRUE(piece.Dragging());
    piece.isPieceFetched = true;
    EXPECT_FALSE(piece.BeginDrag(0, {0, 0})) << "already dragging";
    EXPECT_FALSE(piece.isPieceFetched);
    EXPECT_TRUE(piece.EndDrag());
    EXPECT_EQ(piece.FingerIndex(), KTTouchHandler::kNoFinger);
    EXPECT_FALSE(piece.EndDrag()) << "exactly one end";
    scene.Wait(0.4);
    EXPECT_TRUE(scene.State().OnBoard(9));

    // A piece object without a collider says so and takes no touches.
    testing_support::LogCapture log;
    engine::Object& bare = scene.world().createObject("Bare Piece");
    auto& handler = bare.add<KTTileHandler>();
    scene.Step();
    EXPECT_EQ(log.Count("Bare Piece must have a valid collider."), 1);
    EXPECT_FALSE(handler.enabled());
}

// The registry counts: a group held twice is free only when let go twice.
TEST(BoardViewPartsTest, TheRegistryCountsAndTheSmallestZoomStaysHome) {
    BoardScene scene({.pieces = 42});
    ASSERT_TRUE(scene.ready());
    KTInputManager& view = *scene.layout().view;
    view.AttachGroupToFinger(7);
    view.AttachGroupToFinger(7);
    view.DetachGroupToFinger(7);
    EXPECT_TRUE(view.GroupAlreadyAttachedToFinger(7));
    view.DetachGroupToFinger(7);
    EXPECT_FALSE(view.GroupAlreadyAttachedToFinger(7));
    view.AttachGroupToFinger(3);
    view.ResetInputManager();
    EXPECT_FALSE(view.GroupAlreadyAttachedToFinger(3));

    // Pinched in below 0.8 the board stays centred at home, stops at about 0.537, and grows back to
    // 0.8 in place when the fingers lift.
    const glm::vec2 a{500, 700}, b{1100, 800};
    scene.Down(a, 0);
    scene.Down(b, 1);
    for (int i = 1; i <= 30; ++i) {
        scene.app->input().Push(engine::PointerMove{0, a + glm::vec2(9.0f * i, 1.5f * i)});
        scene.app->input().Push(engine::PointerMove{1, b - glm::vec2(9.0f * i, 1.5f * i)});
        scene.Step();
    }
    EXPECT_LT(view.Scale(), view.MIN_SCALE);
    EXPECT_GT(view.Scale(), view.MIN_SCALE / 1.49f);
    EXPECT_EQ(view.Position(), view.Rules().HomePosition());
    scene.Up(a + glm::vec2(270, 45), 0);
    scene.Up(b - glm::vec2(270, 45), 1);
    scene.Wait(0.6);
    EXPECT_NEAR(view.Scale(), view.MIN_SCALE, 0.001f);
    EXPECT_EQ(view.Position(), view.Rules().HomePosition());
}

TEST(LoadingProgressTest, ThePictureBarShowsItsShareAndSaysLoading) {
    engine::World world;
    engine::Object& bar = world.createObject("Bar");
    auto& progress = bar.add<KTLoadingProgress>();
    auto& slider = bar.createChild("Slider").add<engine::Slider>();
    auto& text = bar.createChild("Stage").add<engine::Text>();
    auto& percent = bar.createChild("Percent").add<engine::Text>();
    progress._slider = &slider;
    progress._loadingText = &text;
    progress._loadingProgress = &percent;
    progress.LoadImagesProgress(3, 8);
    EXPECT_FLOAT_EQ(slider.value(), 0.375f);
    EXPECT_EQ(percent.text(), "37%");
    EXPECT_EQ(text.text(), "Loading");
}

// The switch starts on with every run, flips with its label, and one panel object stays; the
// puzzle flow hands what it says to the board's cut.
TEST(DevToolTest, TheShuffleSwitchStartsOnFlipsAndStaysOne) {
    engine::World world;
    const GamePlayManager& play = world.createObject("Play").add<GamePlayManager>();
    DevTool& first = DevTool::Ensure(world);
    EXPECT_TRUE(first.shuffle);
    EXPECT_TRUE(play.ShufflesTray());
    EXPECT_EQ(first.ShuffleSwitchOnOff(), "on/off puzzles shuffle(current=False)");
    EXPECT_FALSE(first.shuffle);
    EXPECT_FALSE(play.ShufflesTray()) << "the cut keeps the pieces in cut order";
    EXPECT_EQ(&DevTool::Ensure(world), &first);
    world.createObject("Another").add<DevTool>();
    world.step(1.0f / 60);
    EXPECT_EQ(world.findObjectsOfType<DevTool>().size(), 1u) << "a later copy goes";
    EXPECT_EQ(DevTool::Instance(world), &first);
    engine::World next;
    EXPECT_TRUE(DevTool::Ensure(next).shuffle) << "a new run starts with it on";
}

}  // namespace
}  // namespace boardtest
