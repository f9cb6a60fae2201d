#pragma once
// KTInputManager: the board view of the play scene, and its piece gesture dispatcher. It is
// responsible for panning the board with one finger on empty board, zooming it with a two-finger
// pinch between 0.8 and 1.333 with elastic ends, springing it back inside its limits when the
// fingers lift, fitting it to its home view on request, and the registry of the tile groups a
// finger holds (one group per finger; a held group is neither lifted by another finger nor turned).
//
// The view is three containers that move together: the border container (the frames), which
// leads; the gameplay container (the board), which follows at the same scale (and, below high
// resolution, at half the position, its parent being twice as large); and the background, which
// follows at 2.5 times the scale, centred on the screen at the home view. The arithmetic is the view rules'
// (board/BoardViewRules.h); this component turns gestures into their calls. A strip along the
// screen's right edge (the tray) is left out: no pan or pinch starts or acts there. The layout
// tells it where its controls stand over the board, and the home view keeps the picture clear of
// them.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "board/BoardViewRules.h"
#include "board/view/PieceGestureDispatcher.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class KTInputManager : public PieceGestureDispatcher {
  public:
    static constexpr const char* kBackgroundTag = "Background";
    static constexpr const char* kPanPreference = "panEnabled";
    static constexpr const char* kZoomPreference = "zoomEnabled";
    static constexpr float kZoomStartScaleFactor = 0.07f;
    static constexpr float kFitSeconds = 1;

    // The play scene's board view; none outside a puzzle.
    static KTInputManager* Instance(engine::World& world);

    std::vector<int> activeTileGroups;
    engine::Handle<engine::Object> GameplayCanvasContainer;
    engine::Handle<engine::Object> BorderCanvasContainer;
    engine::Handle<engine::Object> BackgroundCanvasContainer;
    float scale_factor = kZoomStartScaleFactor;
    float MAXSCALE = 1.333f;
    float MIN_SCALE = 0.8f;
    glm::vec3 midPoint{0, 0, 0};
    glm::vec2 ScreenSize{0, 0};
    float PlayAreaOffset = 124;
    bool canDrag = false;
    bool isZooming = false;
    bool isFittingToScreen = false;
    bool isHDDevice = true;

    // --- The registry of held groups. ---
    void AttachGroupToFinger(int groupId);
    void DetachGroupToFinger(int groupId);
    bool GroupAlreadyAttachedToFinger(int groupId) const;
    void ResetInputManager();

    // The controls that stand over the board (view rectangles, gaps included): the home view keeps
    // the picture clear of them. Puts the view there.
    void KeepClearOf(std::vector<board::ViewRect> controls);
    // Back to the home view in about a second.
    void FitToScreen();
    void FittedToScreen();
    // Empty board under the point, and inside the play area.
    bool GetPinchZoomAndDragPermission(glm::vec2 screenPoint);
    // Nothing but pieces on the board under the point, and inside the play area: where the wheel
    // zooms.
    bool WheelZoomPermission(glm::vec2 screenPoint);

    // The view as it stands: the border container's scale and position.
    float Scale() const;
    glm::vec2 Position() const;
    const board::ViewRules& Rules() const { return rules_; }
    // Puts the view there at once, with its followers.
    void SetView(float scale, glm::vec2 position);

    // The whole-screen gestures.
    void OnPinchBegin(const engine::gesture::PinchBegin& e);
    void OnPinchMove(const engine::gesture::PinchMove& e);
    void OnPinchEnd(const engine::gesture::PinchEnd& e);
    void OnScreenDragBegin(const engine::gesture::ScreenDragBegin& e);
    void OnScreenDragMove(const engine::gesture::ScreenDragMove& e);
    void OnScreenDragEnd(const engine::gesture::ScreenDragEnd& e);
    void OnAnyFingerUp(const engine::gesture::AnyFingerUp& e);

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    // One zoom step about a screen point.
    void ZoomCanvasContainer(glm::vec2 screenPivot, float delta);
    engine::Routine ZoomSpringAnimation(float targetScale, float seconds);
    void SpringToEdge();
    bool InPlayArea(glm::vec2 screenPoint) const;
    // A screen point in the border container's parent space, and a screen move in its units.
    glm::vec2 ViewPoint(glm::vec2 screenPoint) const;
    glm::vec2 ViewMove(glm::vec2 screenDelta) const;
    bool Allowed(const char* preference) const;
    void FollowLeader();
    void RefreshRules();

    board::ViewRules rules_;
    engine::ScreenInfo rulesScreen_;
    std::vector<board::ViewRect> controls_;
};
