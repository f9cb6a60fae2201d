#pragma once
// The drawing order of one frame, shared by the draw walk and the hit tests so that what is hit
// first is exactly what is drawn last.
//
// Order: cameras by depth (lower first; equal depths in scene-tree order); within a camera, its
// canvas entries (root canvases it draws, and the nested canvases below them that override
// sorting) by sort order, equal orders farther from the camera first, then in tree order; last the
// overlay canvases by sort order, then tree order. Within an entry: depth-first in sibling order,
// skipping inactive objects and the nested canvases that are entries of their own.
#include <cstdint>
#include <vector>

#include "engine/draw/ScreenView.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class GraphicEffect;
class World;

struct CanvasEntry {
    Canvas* canvas = nullptr;
    Canvas* root = nullptr;
    int sortingOrder = 0;
    float distance = 0;        // in front of the camera; 0 for overlays
    std::size_t sequence = 0;  // place in the scene tree
};

struct CameraPass {
    Camera* camera = nullptr;  // none: the overlay, drawn over every camera
    ScreenView view;
    std::vector<CanvasEntry> entries;
};

// One graphic as the walk met it.
struct WalkItem {
    Graphic* graphic = nullptr;
    float alpha = 1;       // canvas groups above it times its cross-fade
    bool clipped = false;  // by the masks above it, to `clip`
    ScreenRect clip;
    bool drawn = true;  // false for a mask's graphic that is not shown
    std::uint32_t firstEffect = 0;
    std::uint32_t effectCount = 0;
};

class FrameOrder {
  public:
    // Places the root screen-space canvases for the screen and their cameras, then orders
    // everything. Cameras and canvases on inactive objects or switched off take no part.
    static FrameOrder Collect(World& world);

    const std::vector<CameraPass>& passes() const { return passes_; }

    // What an entry draws, in order: graphics that are enabled, with an alpha above zero and not
    // clipped away entirely. Effects of each item are appended to `effects`.
    void drawItems(const CameraPass& pass, const CanvasEntry& entry, std::vector<WalkItem>& items,
                   std::vector<const GraphicEffect*>& effects) const;
    // What an entry could be hit in at `screen`, in drawing order: enabled ray-cast targets, not
    // below a canvas group that lets rays through, and not below a mask the point lies outside.
    void hitItems(const CameraPass& pass, const CanvasEntry& entry, glm::vec2 screen,
                  std::vector<WalkItem>& items) const;

  private:
    std::vector<CameraPass> passes_;
};

}  // namespace engine
