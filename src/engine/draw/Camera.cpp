/*
 * Holds a camera's settings and works out its view from them on demand. Each setter returns early
 * when the value is unchanged and otherwise calls changed(), so only a real difference is
 * reported. pixelRect() turns the viewport into device pixels from the world's current screen,
 * pixelsPerUnit() builds on it, and the point conversions ask for a view at each call.
 */
#include "engine/draw/Camera.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace engine {

void Camera::setDepth(float depth) {
    if (depth_ == depth) return;
    depth_ = depth;
    changed();
}

void Camera::setCullingMask(LayerMask mask) {
    if (cullingMask_ == mask) return;
    cullingMask_ = mask;
    changed();
}

void Camera::setOrthographicSize(float size) {
    // Written as a negation so that NaN, which fails every comparison, is refused too;
    // pixelsPerUnit() divides by this size.
    if (!(size > 0)) {
        spdlog::warn("Camera: orthographic size {} refused; it stays {}", size, orthographicSize_);
        return;
    }
    if (orthographicSize_ == size) return;
    orthographicSize_ = size;
    changed();
}

void Camera::setClearColor(std::optional<Color> color) {
    if (clearColor_ == color) return;
    clearColor_ = color;
    changed();
}

void Camera::setViewport(Rect normalized) {
    // Kept on the screen: a viewport reaching past it would draw where nothing is.
    const float x0 = std::clamp(normalized.x, 0.0f, 1.0f), y0 = std::clamp(normalized.y, 0.0f, 1.0f);
    // The far edge is clamped from x0 upwards, so a width is never negative: x 0.75 with width 0.5
    // ends at 1 and keeps 0.25.
    const float x1 = std::clamp(normalized.x + normalized.width, x0, 1.0f);
    const float y1 = std::clamp(normalized.y + normalized.height, y0, 1.0f);
    const Rect r{x0, y0, x1 - x0, y1 - y0};
    if (viewport_ == r) return;
    viewport_ = r;
    changed();
}

ScreenRect Camera::pixelRect() const {
    const ScreenInfo& s = world().screen();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // The viewport counts y from the bottom, the result from the top: on a 1536-high screen, y 0
    // with height 0.25 starts at pixel 1152.
    return {viewport_.x * w, (1.0f - viewport_.y - viewport_.height) * h, viewport_.width * w,
            viewport_.height * h};
}

float Camera::pixelsPerUnit() const {
    // A full viewport on a 1536-high screen at the default size of 768 gives 1536 / (2 * 768) = 1.
    return pixelRect().h / (2.0f * orthographicSize_);
}

glm::vec3 Camera::screenToWorldPoint(float x, float y, float distance) const {
    return view().toWorld({x, y, distance});
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
    return view().toScreen(world);
}

Ray Camera::screenPointToRay(float x, float y) const {
    return view().ray({x, y});
}

Camera* Camera::main(const World& world) {
    for (Object* o : world.findAllWithTag(kMainCameraTag))
        for (Camera* c : o->getAll<Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allByDepth(const World& world) {
    std::vector<Camera*> cameras;
    for (Camera* c : world.findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

}  // namespace engine
