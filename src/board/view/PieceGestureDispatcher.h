#pragma once
// PieceGestureDispatcher: the one listener of the per-finger gestures for the pieces. It is
// responsible for finding the piece under a finger (a ray from the main camera against the pieces'
// colliders) and handing the gesture to that piece's touch component, and for making a dragged
// piece follow its finger on a drag plane. The board view (KTInputManager) derives from it; the
// play scene has exactly one.
//
// What is drawn on top is what is picked: hits are taken in drawing order (nearer first, and among
// equally near ones the later in the scene tree, which is drawn later), and the first whose picture
// is solid under the finger wins; a finger over no solid picture still gets the topmost piece whose
// collider it touches. Groups in the air (lifted by another finger, gliding, turning) are passed
// over, so the piece below them can be taken.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LayerMask.h"
#include "engine/input/GestureEvent.h"
#include "engine/physics/Physics.h"

namespace engine {
class BoxCollider;
class Camera;
class Object;
}  // namespace engine

class Board;
class KTTouchHandler;

// The preview window: a drag that starts on it is its own, and a pinch with both fingers on it
// resizes it instead of the board.
class IKTPreviewWindow {
  public:
    virtual ~IKTPreviewWindow() = default;
    virtual void OnPinchMove(glm::vec2 first, glm::vec2 second, float fingerDistanceDelta) = 0;
};

enum class DragPlaneType { XY = 0, XZ = 1, ZY = 2, UseCollider = 3, Camera = 4 };

class PieceGestureDispatcher : public engine::Component {
  public:
    static constexpr const char* kBlockerTag = "RaycastBlocker";
    static constexpr const char* kBlackOutName = "Black Out";

    bool trackFingerUp = true;
    bool trackFingerDown = true;
    bool trackDrag = true;
    bool trackTap = true;
    bool trackLongPress = true;
    bool trackSwipe = true;
    engine::Handle<engine::Camera> raycastCamera;
    engine::LayerMask ignoreLayers;   // passed through by the blocker ray
    engine::LayerMask ignoreLayers1;  // passed through by the piece-picking ray
    DragPlaneType dragPlaneType = DragPlaneType::Camera;
    engine::Handle<engine::BoxCollider> dragPlaneCollider;
    float dragPlaneOffset = 0;
    // A pinch of the board is under way: no piece drag begins or moves.
    bool canPinch = false;

    engine::Object* PickObject(glm::vec2 screenPoint);
    KTTouchHandler* PickComponent(glm::vec2 screenPoint);
    // The world point of a screen point on the drag plane through `reference`; false (and `world`
    // left as the reference) when the plane type gives none.
    bool ProjectScreenPointOnDragPlane(glm::vec3 reference, glm::vec2 screenPoint, glm::vec3& world) const;

    void OnFingerDown(const engine::gesture::FingerDown& e);
    void OnFingerUp(const engine::gesture::FingerUp& e);
    void OnDragBegin(const engine::gesture::DragBegin& e);
    void OnTap(const engine::gesture::Tap& e);
    void OnLongPress(const engine::gesture::LongPress& e);
    void OnSwipe(const engine::gesture::Swipe& e);
    void OnPieceDragMove(KTTouchHandler* piece);
    void OnPieceDragEnd(KTTouchHandler* piece);

    // The board of the scene, found once.
    Board* BoardInScene();

  protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;

    engine::Camera* MainCamera() const;
    engine::Ray RayThrough(glm::vec2 screenPoint) const;
    // The piece hits under a point in drawing order, the topmost first.
    std::vector<engine::RaycastHit> PieceHits(glm::vec2 screenPoint, bool forTap);
    // True when the blocker ray's nearest hit is the tray (or the black-out cover).
    bool Blocked(glm::vec2 screenPoint) const;

  private:
    KTTouchHandler* Choose(const std::vector<engine::RaycastHit>& hits, glm::vec2 screenPoint);

    engine::Handle<Board> board_;
};
