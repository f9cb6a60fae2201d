#pragma once
// Camera: an orthographic view of the world, looking along its own +z (the world is y-up, so
// negative z is toward the viewer). Cameras draw in order of depth, lower first, each into its
// viewport; each draws the world-space canvases of the layers in its culling mask and the
// screen-space canvases that name it. The game moves the main camera between depths 1 and 5 at
// run time, so depth is read afresh every frame.
//
// Screen points are device pixels from the top left, y down: what the input and the driver use.
#include <optional>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Rect.h"
#include "engine/draw/DrawComponent.h"
#include "engine/draw/ScreenView.h"
#include "engine/render/Color.h"

namespace engine {

class World;

class Camera : public DrawComponent {
  public:
    static constexpr const char* kMainCameraTag = "MainCamera";
    // Half the view's height in world units when nothing else is set: a 1536-high view.
    static constexpr float kDefaultOrthographicSize = 768;

    Kind drawKind() const override { return Kind::Camera; }

    float depth() const { return depth_; }
    void setDepth(float depth);
    LayerMask cullingMask() const { return cullingMask_; }
    void setCullingMask(LayerMask mask);
    // Half the view's height in world units; values of 0 or less are refused.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size);
    // Filled with this colour before the camera draws; none draws over what lies below.
    std::optional<Color> clearColor() const { return clearColor_; }
    void setClearColor(std::optional<Color> color);
    // The part of the screen drawn into, in fractions of it from the bottom left (y up).
    Rect viewport() const { return viewport_; }
    void setViewport(Rect normalized);

    // The viewport in device pixels, and how many of them a world unit spans.
    ScreenRect pixelRect() const;
    float pixelsPerUnit() const;
    ScreenView view() const { return ScreenView::Of(*this); }

    // Conversions with the device screen. `distance` is measured along the view from the
    // camera's plane; worldToScreenPoint answers it as z.
    glm::vec3 screenToWorldPoint(float x, float y, float distance) const;
    glm::vec3 screenToWorldPoint(glm::vec3 screen) const {
        return screenToWorldPoint(screen.x, screen.y, screen.z);
    }
    glm::vec3 worldToScreenPoint(glm::vec3 world) const;
    Ray screenPointToRay(float x, float y) const;
    Ray screenPointToRay(glm::vec2 screen) const { return screenPointToRay(screen.x, screen.y); }

    // The enabled camera on an active object tagged "MainCamera"; none when there is none.
    static Camera* main(const World& world);
    // Every enabled camera on an active object, in drawing order: by depth, equal depths in the
    // order of the scene tree.
    static std::vector<Camera*> allByDepth(const World& world);

  private:
    float depth_ = 0;
    LayerMask cullingMask_ = LayerMask::all();
    float orthographicSize_ = kDefaultOrthographicSize;
    std::optional<Color> clearColor_;
    Rect viewport_{0, 0, 1, 1};
};

}  // namespace engine
