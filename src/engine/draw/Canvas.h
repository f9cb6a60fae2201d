#pragma once
// Canvas: the root of a tree of interface graphics, and the unit of drawing order.
//
// Render modes:
//   ScreenSpaceOverlay  drawn over everything the cameras draw, in order of sort order.
//   ScreenSpaceCamera   drawn by its camera, as if at `planeDistance` in front of it; with no
//                       camera it is drawn as an overlay.
//   WorldSpace          its rectangle is in world units where its transform puts it; drawn by
//                       every camera whose culling mask holds its layer. A canvas switched to
//                       world space keeps the placement it had: place it after switching.
// A root screen-space canvas owns its transform: its rectangle is the device screen, 1536 canvas
// units high (kReferenceHeight) and as wide as the screen's aspect, so scaleFactor() device pixels
// make a canvas unit. It places itself whenever the screen or its camera moves (every lateUpdate,
// and before each frame is drawn or hit-tested).
//
// Order: each camera draws its canvases by sort order, lower first; equal orders farther from the
// camera first, then in the order of the scene tree. A canvas inside another one draws as part of
// it, in the hierarchy's order, unless it overrides sorting: then it is an entry of its own in that
// global order among all canvases of its camera. Every piece of the board has such a canvas, at
// 30000 resting and higher while lifted, with its shadow one below, so that lifted pieces draw over
// resting ones whatever groups they belong to.
#include "engine/core/Handle.h"
#include "engine/draw/DrawComponent.h"
#include "engine/draw/ScreenView.h"

namespace engine {

class Camera;
class Object;

enum class RenderMode : unsigned char { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public DrawComponent {
  public:
    static constexpr float kReferenceHeight = 1536;
    static constexpr float kDefaultPlaneDistance = 100;

    Kind drawKind() const override { return Kind::Canvas; }

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode mode);
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on);
    // The camera of a screen-space camera canvas; for a world-space canvas, the camera its touches
    // are seen through (none: the main camera).
    Camera* worldCamera() const { return worldCamera_.get(); }
    void setWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float distance);

    // The nearest enabled canvas on `object` or above it; none outside every canvas.
    static Canvas* of(const Object& object);

    // The tree: the nearest enabled canvas above this one's object, and the outermost one.
    Canvas* parentCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // An entry of its own in the drawing order: a root, or a nested canvas that overrides sorting.
    bool isSortingEntry() const { return overrideSorting_ || isRootCanvas(); }
    // The render mode and camera of the root, which nested canvases share.
    RenderMode effectiveRenderMode() const;
    // The camera that draws this canvas's tree: none for overlays and world-space canvases.
    Camera* drawingCamera() const;

    // Device pixels per canvas unit: the screen's height over 1536 for screen-space canvases, 1
    // (world units) for world-space ones.
    float scaleFactor() const;
    // How this canvas is seen. World-space canvases take `camera` (or their event camera, or the
    // main camera).
    ScreenView view(const Camera* camera = nullptr) const;

    // Puts a root screen-space canvas where the screen and its camera say. Writes the transform
    // only when the values differ, so an unchanged scene stays unchanged.
    void refreshPlacement();

  protected:
    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

  private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Handle<Camera> worldCamera_;
    float planeDistance_ = kDefaultPlaneDistance;
};

}  // namespace engine
