#pragma once
// Hit tests of interface graphics: which ray-cast targets lie under a screen point, front to back
// (the reverse of the drawing order). The UI event system sends a press to the first of them.
//
// A graphic is a candidate when its object is active, it is enabled and a ray-cast target, no
// canvas group above it lets rays through (blocksRaycasts false), and the point lies inside every
// enabled mask above it and inside its camera's viewport. Its alpha does not matter: clear images
// are hit areas.
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class Graphic;
class World;

struct GraphicHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;        // the canvas entry it was drawn in
    const Camera* camera = nullptr;  // the camera that shows it; none for overlays
    int sortingOrder = 0;            // of that entry
};

std::vector<GraphicHit> RaycastGraphics(World& world, glm::vec2 screen);

}  // namespace engine
