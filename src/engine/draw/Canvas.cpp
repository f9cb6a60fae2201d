/*
 * Finds the canvas an object belongs to, works out the mode, scale and view it is drawn with, and
 * keeps a root screen-space canvas fitted to its view. Mode and camera come from the root, found
 * by climbing the parents at each call, so nested canvases follow it without copies of their own.
 * refreshPlacement() turns the view into size, rotation, scale and position; the setters that
 * affect placement run it before changed(), and the awake, enable and late update hooks run it
 * again.
 */
#include "engine/draw/Canvas.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"

namespace engine {

namespace {

// Placement values recomputed every frame carry rounding noise; writing them back each time would
// make every frame look changed.
constexpr float kPlacementTolerance = 1e-4f;

// The tolerance grows with the values: two numbers near 0 may differ by 0.0001, two near 1536 by
// about 0.15.
bool near(float a, float b) {
    return std::abs(a - b) <= kPlacementTolerance * std::max({1.0f, std::abs(a), std::abs(b)});
}
bool near(glm::vec3 a, glm::vec3 b) {
    return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z);
}
bool near(glm::vec2 a, glm::vec2 b) {
    return near(a.x, b.x) && near(a.y, b.y);
}
// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
bool near(glm::quat a, glm::quat b) {
    return std::abs(glm::dot(a, b)) >= 1.0f - kPlacementTolerance;
}

// Looks at the component's own enabled flag, not at whether the object is active. The drawKind()
// test is what makes the static_cast valid.
Canvas* enabledCanvasOn(const Object& o) {
    for (std::size_t i = 0; i < o.componentCount(); ++i)
        if (DrawComponent* d = o.component(i).asDrawComponent();
            d && d->drawKind() == DrawComponent::Kind::Canvas && d->enabled())
            return static_cast<Canvas*>(d);
    return nullptr;
}

}  // namespace

Canvas* Canvas::of(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        if (Canvas* c = enabledCanvasOn(*o)) return c;
    return nullptr;
}

void Canvas::setRenderMode(RenderMode mode) {
    if (renderMode_ == mode) return;
    renderMode_ = mode;
    refreshPlacement();
    changed();
}

void Canvas::setSortingOrder(int order) {
    if (sortingOrder_ == order) return;
    sortingOrder_ = order;
    changed();
}

void Canvas::setOverrideSorting(bool on) {
    if (overrideSorting_ == on) return;
    overrideSorting_ = on;
    changed();
}

void Canvas::setWorldCamera(Camera* camera) {
    if (worldCamera_.get() == camera) return;
    worldCamera_ = camera;
    refreshPlacement();
    changed();
}

void Canvas::setPlaneDistance(float distance) {
    if (planeDistance_ == distance) return;
    planeDistance_ = distance;
    refreshPlacement();
    changed();
}

Canvas* Canvas::parentCanvas() const {
    // The search starts at the parent: starting at this object would find this canvas itself, and
    // the loop in rootCanvas() would never end.
    const Object* p = object().parent();
    return p ? of(*p) : nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return *c;
}

const Canvas& Canvas::rootCanvas() const {
    return const_cast<Canvas*>(this)->rootCanvas();
}

RenderMode Canvas::effectiveRenderMode() const {
    const Canvas& root = rootCanvas();
    // A camera canvas without a camera is drawn as an overlay.
    if (root.renderMode_ == RenderMode::ScreenSpaceCamera && !root.worldCamera_)
        return RenderMode::ScreenSpaceOverlay;
    return root.renderMode_;
}

Camera* Canvas::drawingCamera() const {
    return effectiveRenderMode() == RenderMode::ScreenSpaceCamera ? rootCanvas().worldCamera_.get() : nullptr;
}

float Canvas::scaleFactor() const {
    if (effectiveRenderMode() == RenderMode::WorldSpace) return 1.0f;
    // A 1080-high screen gives 1080 / 1536 = 0.703125 device pixels per canvas unit.
    return static_cast<float>(world().screen().height) / kReferenceHeight;
}

ScreenView Canvas::view(const Camera* camera) const {
    switch (effectiveRenderMode()) {
        case RenderMode::ScreenSpaceOverlay:
            return ScreenView::Overlay(world().screen());
        case RenderMode::ScreenSpaceCamera:
            // The camera can be dereferenced here: effectiveRenderMode() answers this mode only
            // while the root has one.
            return rootCanvas().worldCamera_->view();
        case RenderMode::WorldSpace:
            break;
    }
    if (!camera) camera = rootCanvas().worldCamera_.get();
    if (!camera) camera = Camera::main(world());
    return camera ? camera->view() : ScreenView::Overlay(world().screen());
}

void Canvas::refreshPlacement() {
    // The setters call this in any state, so a nested, disabled or inactive canvas has to be
    // turned away here.
    if (!isActiveAndEnabled() || !isRootCanvas()) return;
    const RenderMode mode = effectiveRenderMode();
    if (mode == RenderMode::WorldSpace) return;
    const float scale = scaleFactor();
    Transform& t = transform();
    const ScreenView view = this->view();
    const ScreenRect area = view.viewport;
    // Back from pixels to canvas units: an area of 1920 by 1080 at scale 0.703125 is about 2730.67
    // by 1536.
    const glm::vec2 size{area.w / scale, area.h / scale};
    glm::vec3 position;
    glm::quat rotation{1, 0, 0, 0};
    float worldScale = scale;
    if (mode == RenderMode::ScreenSpaceOverlay) {
        position = view.toWorld({area.x + area.w / 2, area.y + area.h / 2, 0.0f});
    } else {
        // Past the root check above, this canvas is its own root, so its own worldCamera_ is the
        // one the mode was judged by.
        const Camera& camera = *worldCamera_;
        position = view.toWorld({area.x + area.w / 2, area.y + area.h / 2, planeDistance_});
        rotation = camera.transform().worldRotation();
        // Pixels per canvas unit over pixels per world unit leaves world units per canvas unit. On
        // a 1080-high screen with a full viewport and orthographic size 768, both are 0.703125 and
        // the scale is 1.
        worldScale = scale / camera.pixelsPerUnit();
    }
    if (!t.isRect()) t.makeRect();
    if (!near(t.anchorMin(), {0.5f, 0.5f}) || !near(t.anchorMax(), {0.5f, 0.5f}))
        t.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (!near(t.pivot(), {0.5f, 0.5f})) t.setPivot({0.5f, 0.5f});
    if (!near(t.sizeDelta(), size)) t.setSizeDelta(size);
    if (!near(t.worldRotation(), rotation)) t.setWorldRotation(rotation);
    if (!near(t.worldScale(), glm::vec3(worldScale))) t.setWorldScale(glm::vec3(worldScale));
    if (!near(t.worldPosition(), position)) t.setWorldPosition(position);
}

void Canvas::awake() {
    refreshPlacement();
}

void Canvas::onEnable() {
    refreshPlacement();
}

void Canvas::lateUpdate() {
    refreshPlacement();
}

}  // namespace engine
