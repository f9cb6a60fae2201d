#pragma once
// ScreenView: how a part of the scene is seen on the device screen, either through a camera or
// straight, as screen-space overlay canvases are. Device pixels run from the top left, y down; the
// world is y-up. Drawing maps world points to the screen through it, hit tests map screen points
// back onto an object's plane.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/ScreenInfo.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Transform;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 at(float distance) const { return origin + direction * distance; }
};

struct ScreenView {
    // World to (device x, device y, distance in front of the viewer) and back.
    glm::mat4 worldToScreen{1.0f};
    glm::mat4 screenToWorld{1.0f};
    ScreenRect viewport;             // device pixels this view draws into
    const Camera* camera = nullptr;  // none: the overlay

    // Overlay: a world unit is a device pixel, x to the right and y up from the screen's bottom
    // left. Overlay canvases are placed in that frame.
    static ScreenView Overlay(const ScreenInfo& screen);
    static ScreenView Of(const Camera& camera);

    glm::vec3 toScreen(glm::vec3 world) const;
    glm::vec3 toWorld(glm::vec3 screen) const;  // z: the distance in front of the viewer
    // The line of sight through a screen point, away from the viewer.
    Ray ray(glm::vec2 screen) const;
    // The point of `transform`'s local plane (z = 0) under a screen point; none when the plane is
    // seen edge-on.
    std::optional<glm::vec2> toLocal(const Transform& transform, glm::vec2 screen) const;
    // The device-pixel box around a transform's rectangle as this view shows it.
    ScreenRect box(const Transform& transform) const;
    // An object's local plane to device pixels, as a 2D affine map (column vectors).
    glm::mat3 localToScreen(const glm::mat4& localToWorld) const;
};

// The view through which a transform is seen: that of the canvas above it (nothing outside a
// canvas). World-space canvases are seen through their event camera, else the main camera.
std::optional<ScreenView> ViewOf(const Transform& transform);

// A screen point in a transform's local rectangle coordinates (its pivot at (0, 0), y up), for
// sliders, scroll lists and drags. None outside a canvas or for a plane seen edge-on.
std::optional<glm::vec2> ScreenToLocalPoint(const Transform& transform, glm::vec2 screen);

// The device-pixel box around a transform's rectangle as it is seen on screen (empty outside a
// canvas).
ScreenRect ScreenRectOf(const Transform& transform);

}  // namespace engine
