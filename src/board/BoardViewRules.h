#pragma once
// The board view's arithmetic: how far the board may be panned at each zoom, the rubber band past
// those limits, one step of a pinch zoom with its elastic ends, the springs back inside the limits
// when the fingers lift, the followers of the leading container and the home view. The board view
// component turns gestures into these calls and moves its three containers by the results.
//
// The view is the border container's scale s and local position p. Positions and zoom pivots are
// in the border container's parent space (the same units as p); the component converts screen
// points there. Both scale axes are always equal, so one number stands for them.
//
// The home view (the fitted one) is scale 1 at (-124, 0), the picture filling the height of the
// play area, on every screen where that leaves the controls over the board clear of it. Where it
// does not (the open top bar over the top right cells of all but the widest screens), the home view is
// the largest picture that stands clear of them, as near that place as it can be: beside them or
// under them. The limits, the springs and the background all count from the home view.
#include <glm/vec2.hpp>
#include <vector>

namespace board {

// A rectangle in view units: the border container's parent space, the screen's centre at 0, y up,
// 1536 units from the screen's foot to its top.
struct ViewRect {
    glm::vec2 low{0, 0};
    glm::vec2 high{0, 0};
    // The insides meet; rectangles that only touch do not.
    bool Overlaps(const ViewRect& other) const;
};

struct ViewRules {
    float W = 0;  // width of the limits: (screen width x 1536 / screen height - 248) x 1.25
    float H = 1920;
    float playAreaOffset = 124;  // the home view sits this far left of centre
    float minScale = 0.8f;
    float maxScale = 1.333f;
    bool highResolution = true;  // the gameplay container moves by half on other devices
    // The home view: its scale, and how far it lies from (-playAreaOffset, 0).
    float homeScale = 1;
    glm::vec2 homeShift{0, 0};

    // The rules for a screen of that many pixels.
    static ViewRules ForScreen(float screenWidth, float screenHeight, bool highResolution);
    // Puts the home view where the picture stands clear of the controls that stand over the board
    // (view rectangles, each with the gap it wants around it), on a screen of that many pixels.
    // The home scale is never below MIN, where the springs would take the board back up.
    void FitHome(float screenWidth, float screenHeight, const std::vector<ViewRect>& controls);
    // Where the picture's cells lie at a view: the picture is kFrameReferenceWidth by 1536 board
    // units about the border container's place.
    static ViewRect PictureAt(float scale, glm::vec2 position);

    // How far the position may stray from the home position at a scale; 0 below MIN.
    glm::vec2 HalfRange(float scale) const;
    // p put back inside the limits; the home position when the scale is below MIN.
    glm::vec2 Clamp(float scale, glm::vec2 position) const;
    // A one-finger pan by `delta` from p: beyond a limit the board follows the finger less and
    // less, and stops a quarter of W (sideways) or a third of H (up and down) past it.
    glm::vec2 RubberBandMove(float scale, glm::vec2 position, glm::vec2 delta) const;

    // The zoom change of a pinch move whose finger distance changed by `fingerDistanceDelta`
    // pixels on a screen `screenHeight` pixels high.
    static float PinchDelta(float fingerDistanceDelta, float screenHeight);

    struct ZoomStep {
        float scale;
        glm::vec2 position;
        float scaleFactor;         // the signed step actually asked for, kept by the view
        bool aboutPlayAreaCentre;  // shrinking below MIN turns about the play area's centre
    };
    // One zoom step by `delta` about `pivot` (the fingers' midpoint). Growing past MAX slows down
    // and cannot pass 1.49 x MAX; shrinking while already below MIN slows down about
    // `playAreaCentre` and cannot pass MIN / 1.49. The result is clamped into the limits.
    ZoomStep Zoom(float scale, glm::vec2 position, float delta, glm::vec2 pivot,
                  glm::vec2 playAreaCentre) const;

    struct Spring {
        float targetScale;
        float seconds;
    };
    // Where the scale springs back to when the fingers lift, and how long it takes (at most 0.35 s).
    Spring SpringToZoomEdge(float scale) const;
    // The zoom change of one frame of that spring; the last frame instead zooms by the remainder.
    static float SpringFrameDelta(float startScale, float targetScale, float frameSeconds, float seconds);

    struct EdgeSpring {
        glm::vec2 target;
        float seconds;  // 0: nothing to move
    };
    // The position's spring back into the limits: the overshoot in quarters of W or thirds of H,
    // the larger of the two, gives the time (at most 1 s).
    EdgeSpring SpringToEdge(float scale, glm::vec2 position) const;

    // The followers of the border container.
    glm::vec2 GameplayPosition(glm::vec2 border) const { return highResolution ? border : border * 0.5f; }
    static float BackgroundScale(float borderScale) { return borderScale * 2.0f / 0.8f; }
    // The table picture stands centred on the screen at the home view.
    glm::vec2 BackgroundPosition(glm::vec2 border) const { return border - HomePosition(); }

    // The home view: scale homeScale, the border container at (-124, 0) and the shift.
    glm::vec2 HomePosition() const { return glm::vec2{-playAreaOffset, 0} + homeShift; }
};

// The strip along the screen's right edge where no pan or pinch starts or acts, in pixels.
inline constexpr float PinchStripWidth(bool highResolution) {
    return highResolution ? 248.0f : 124.0f;
}
// Screen pixels from the top left, y down.
bool InPlayArea(glm::vec2 screenPoint, float screenWidth, float screenHeight, bool highResolution);

// A fit takes one second less two frames, so it ends on a frame boundary.
inline float FitSeconds(float lastFrameSeconds) {
    return 1.0f - 2.0f * lastFrameSeconds;
}

}  // namespace board
