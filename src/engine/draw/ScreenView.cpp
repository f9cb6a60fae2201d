/*
 * Converts between world space, device pixels and an object's local plane. Overlay() and Of() each
 * build a matrix and its inverse, and the other methods work from that pair without asking which
 * kind of view it is. The free functions at the end find the view through the canvas above a
 * transform and answer with nothing, or an empty rectangle, when there is none.
 */
#include "engine/draw/ScreenView.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Canvas.h"

namespace engine {

namespace {
// A plane closer to edge-on than this (the sine of the angle) has no sensible point under a ray.
constexpr float kEdgeOn = 1e-6f;
}  // namespace

ScreenView ScreenView::Overlay(const ScreenInfo& screen) {
    ScreenView v;
    const float h = static_cast<float>(screen.height);
    // Flips y, then shifts down by the height: on a screen 1080 high, world (100, 30) lands on
    // pixel (100, 1050).
    v.worldToScreen =
        glm::translate(glm::mat4(1.0f), {0.0f, h, 0.0f}) * glm::scale(glm::mat4(1.0f), {1, -1, 1});
    v.screenToWorld = glm::inverse(v.worldToScreen);
    v.viewport = {0, 0, static_cast<float>(screen.width), h};
    return v;
}

ScreenView ScreenView::Of(const Camera& camera) {
    ScreenView v;
    v.camera = &camera;
    v.viewport = camera.pixelRect();
    const Transform& t = camera.transform();
    // The camera's own scale plays no part: only its place and its turn make the view.
    const glm::mat4 place =
        glm::translate(glm::mat4(1.0f), t.worldPosition()) * glm::mat4_cast(t.worldRotation());
    const float ppu = camera.pixelsPerUnit();
    const glm::vec2 centre{v.viewport.x + v.viewport.w / 2, v.viewport.y + v.viewport.h / 2};
    // Scales about the viewport's centre and leaves z alone, so z stays a distance in world units.
    // With an 800 by 600 viewport at (0, 0) and 100 pixels per unit, a point 1 right of and 2
    // above the camera lands on (500, 100).
    const glm::mat4 project =
        glm::translate(glm::mat4(1.0f), {centre, 0.0f}) * glm::scale(glm::mat4(1.0f), {ppu, -ppu, 1.0f});
    v.worldToScreen = project * glm::inverse(place);
    v.screenToWorld = place * glm::inverse(project);
    return v;
}

glm::vec3 ScreenView::toScreen(glm::vec3 world) const {
    return glm::vec3(worldToScreen * glm::vec4(world, 1.0f));
}

glm::vec3 ScreenView::toWorld(glm::vec3 screen) const {
    return glm::vec3(screenToWorld * glm::vec4(screen, 1.0f));
}

Ray ScreenView::ray(glm::vec2 screen) const {
    Ray r;
    r.origin = toWorld({screen, 0.0f});
    // The w of 0 keeps the translation out, as this is a direction and not a point.
    r.direction = glm::normalize(glm::vec3(screenToWorld * glm::vec4(0, 0, 1, 0)));
    return r;
}

std::optional<glm::vec2> ScreenView::toLocal(const Transform& transform, glm::vec2 screen) const {
    const Ray r = ray(screen);
    const glm::mat4 toLocal = transform.worldToLocal();
    const glm::vec3 o{toLocal * glm::vec4(r.origin, 1.0f)};
    const glm::vec3 d{toLocal * glm::vec4(r.direction, 0.0f)};
    // Compared with the length of d because the transform's scale stretches the direction; this
    // also keeps the division below away from zero.
    if (std::abs(d.z) < kEdgeOn * glm::length(d)) return std::nullopt;
    // Orthographic views see the whole line, in front of the viewer or behind.
    const float t = -o.z / d.z;
    return glm::vec2(o + d * t);
}

// The local z column m[2] is dropped, since points on the plane have z = 0, and the translation
// m[3] takes its place as the third column.
glm::mat3 ScreenView::localToScreen(const glm::mat4& localToWorld) const {
    const glm::mat4 m = worldToScreen * localToWorld;
    glm::mat3 out(1.0f);
    out[0] = {m[0].x, m[0].y, 0.0f};
    out[1] = {m[1].x, m[1].y, 0.0f};
    out[2] = {m[3].x, m[3].y, 1.0f};
    return out;
}

std::optional<ScreenView> ViewOf(const Transform& transform) {
    const Canvas* canvas = Canvas::of(transform.object());
    if (!canvas) return std::nullopt;
    return canvas->view();
}

std::optional<glm::vec2> ScreenToLocalPoint(const Transform& transform, glm::vec2 screen) {
    auto view = ViewOf(transform);
    if (!view) return std::nullopt;
    return view->toLocal(transform, screen);
}

ScreenRect ScreenView::box(const Transform& transform) const {
    // Starts inside out, so the first corner sets both ends. A turned rectangle gets its upright
    // bounding box: a square of side 100 turned by 45 degrees gives about 141 by 141.
    glm::vec2 lo{INFINITY}, hi{-INFINITY};
    for (const glm::vec3& c : transform.worldCorners()) {
        const glm::vec2 p{toScreen(c)};
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

ScreenRect ScreenRectOf(const Transform& transform) {
    auto view = ViewOf(transform);
    return view ? view->box(transform) : ScreenRect{};
}

}  // namespace engine
