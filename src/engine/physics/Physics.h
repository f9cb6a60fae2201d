#pragma once
// Ray casts against the colliders of a World: a 3D cast along a ray (pieces under a finger, the
// tray that blocks them, empty board for a pan) and a 2D cast under a screen point (a panel
// lying over a cell). Only colliders that are enabled, on an active object, and whose object's
// layer is in the mask are seen. Pointers in the answers are for the current call.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/draw/ScreenView.h"

namespace engine {

class BoxCollider;
class BoxCollider2D;
class Object;
class World;

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();
// Every layer but "Ignore Raycast": what a cast sees when no mask is given.
inline constexpr LayerMask kDefaultRaycastLayers = ~LayerMask::of({kIgnoreRaycastLayer});

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Object* object = nullptr;
    glm::vec3 point{0.0f};   // world
    glm::vec3 normal{0.0f};  // world, unit length, facing the ray's origin
    float distance = 0;      // from the ray's origin, world units
};

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Object* object = nullptr;
    glm::vec3 point{0.0f};  // world: where the screen point meets the collider's plane
};

// The nearest collider the ray enters within maxDistance. A box the ray starts inside is not hit.
// A ray whose direction is not a unit vector (nor can be made one) hits nothing.
std::optional<RaycastHit> Raycast(World& world, const Ray& ray, float maxDistance = kUnlimited,
                                  LayerMask mask = kDefaultRaycastLayers);
// Every collider the ray enters within maxDistance, nearest first; equal distances in the order of
// the scene tree.
std::vector<RaycastHit> RaycastAll(World& world, const Ray& ray, float maxDistance = kUnlimited,
                                   LayerMask mask = kDefaultRaycastLayers);

// The 2D colliders under a screen point (device pixels, top left, y down), each seen as it is
// drawn: through the canvas above it, or through the main camera outside any canvas. Front first:
// overlays before cameras, cameras of higher depth before lower, then nearer the viewer, then later
// in the scene tree (drawn over what comes before).
std::vector<RaycastHit2D> Raycast2DAll(World& world, glm::vec2 screen,
                                       LayerMask mask = kDefaultRaycastLayers);
std::optional<RaycastHit2D> Raycast2D(World& world, glm::vec2 screen, LayerMask mask = kDefaultRaycastLayers);

}  // namespace engine
