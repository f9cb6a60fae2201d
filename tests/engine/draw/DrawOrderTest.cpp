#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/draw/DrawFixture.h"
#include "engine/draw/GraphicRaycast.h"

namespace engine::test {
namespace {

using DrawOrder = DrawScene;
using ::testing::ElementsAre;

TEST_F(DrawOrder, OverlaysBySortOrderThenHierarchy) {
    Canvas& top = overlay("Top", 10);
    Canvas& bottom = overlay("Bottom", -1);
    box(top.object(), "a", 1);
    box(top.object(), "b", 2);
    box(bottom.object(), "c", 3);
    Object& nested = box(bottom.object(), "d", 4).object();
    box(nested, "e", 5);
    EXPECT_THAT(drawnIds(), ElementsAre(3, 4, 5, 1, 2));
}

// The board as the play scene has it: a main camera over a world-space board whose pieces each
// carry a canvas of their own, and a camera at depth 3 that draws the tray's canvas.
class BoardOrder : public DrawScene {
  protected:
    static constexpr int kBoardLayer = kUILayer;
    static constexpr int kTrayLayer = 8;

    BoardOrder() {
        mainCamera.object().setTag(Camera::kMainCameraTag);
        mainCamera.setCullingMask(LayerMask::of({kBoardLayer}));
        uiCamera.setCullingMask(LayerMask::of({kTrayLayer}));
        Object& trayObject = world.createObject("Tray");
        trayObject.setLayer(kTrayLayer);
        auto& tray = trayObject.add<Canvas>();
        tray.setRenderMode(RenderMode::ScreenSpaceCamera);
        tray.setWorldCamera(&uiCamera);
        box(trayObject, "cell", kTrayCell);

        box(board.object(), "Background", kBackground, {0, 0}, {2000, 1500});
        Object& sort0 = board.object().createChild("Sort Group 0");
        Object& sort1 = board.object().createChild("Sort Group 1");
        lifted = &piece(sort0, kLifted, 0, 30002);
        piece(sort0, kNear, 0, 30000);
        piece(sort1, kFar, 4, 30000);
        piece(sort0, kShadow, 1, 29999);
    }

    // A piece in its own group, at local depth z, with its own canvas.
    Canvas& piece(Object& sortGroup, uint8_t id, float z, int order) {
        Object& group = sortGroup.createChild(std::to_string(id));
        Image& image = box(group, "piece", id, {0, 0}, {120, 120});
        Object& p = image.object();
        p.transform().setLocalPosition({p.transform().localPosition().x, p.transform().localPosition().y, z});
        auto& canvas = p.add<Canvas>();
        canvas.setOverrideSorting(true);
        canvas.setSortingOrder(order);
        return canvas;
    }

    static constexpr uint8_t kTrayCell = 10, kBackground = 20, kShadow = 29, kFar = 40, kNear = 41,
                             kLifted = 50;
    Camera& mainCamera = camera("Main Camera", 1);
    Camera& uiCamera = camera("UI Camera", 3);
    Canvas& board = worldCanvas("Board", kBoardLayer);
    Canvas* lifted = nullptr;
};

TEST_F(BoardOrder, LiftedPiecesOverRestingOnesAndTheCameraDepthDecidesAgainstTheTray) {
    // Resting pieces at equal orders: the farther group first; shadows a step below every piece;
    // the lifted piece on top although its sort group comes first in the tree.
    EXPECT_THAT(drawnIds(), ElementsAre(kBackground, kShadow, kFar, kNear, kLifted, kTrayCell));

    // While a group is lifted the main camera draws at depth 5, over the tray's camera at 3.
    mainCamera.setDepth(5);
    EXPECT_THAT(drawnIds(), ElementsAre(kTrayCell, kBackground, kShadow, kFar, kNear, kLifted));

    // Dropped: back to rest, the hierarchy decides among equals again.
    mainCamera.setDepth(1);
    lifted->setSortingOrder(30000);
    EXPECT_THAT(drawnIds(), ElementsAre(kBackground, kShadow, kFar, kLifted, kNear, kTrayCell));

    // Without override sorting a piece's canvas draws with the board, in the tree's order.
    lifted->setOverrideSorting(false);
    EXPECT_THAT(drawnIds(), ElementsAre(kBackground, kLifted, kShadow, kFar, kNear, kTrayCell));
}

TEST_F(BoardOrder, HitsComeFrontToBackAndTheCameraDepthDecides) {
    // The tray cell and every piece lie over the screen's centre.
    auto hitIds = [&] {
        std::vector<int> ids;
        for (const GraphicHit& h : RaycastGraphics(world, {1024, 768})) ids.push_back(h.graphic->color().r);
        return ids;
    };
    EXPECT_THAT(hitIds(), ElementsAre(kTrayCell, kLifted, kNear, kFar, kShadow, kBackground));
    mainCamera.setDepth(5);
    EXPECT_THAT(hitIds(), ElementsAre(kLifted, kNear, kFar, kShadow, kBackground, kTrayCell));
}

}  // namespace
}  // namespace engine::test
