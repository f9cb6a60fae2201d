/*
 * Answers 3D and screen-point casts by walking the world's colliders on every call, with no state
 * kept between calls. The 3D casts normalise the ray once, drop colliders that Seen refuses and
 * run the slab test of Enter on the rest. The 2D cast instead projects the screen point into each
 * collider's plane through the view that collider is drawn with, then sorts what it found front to
 * back.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {

namespace {

// A transform squeezed flat along some axis has no inverse; nothing can be hit on it.
constexpr float kMinDeterminant = 1e-12f;

// The check on destroying() keeps an object already marked for destruction out of the answers
// while the world still lists it.
bool Seen(const Component& c, LayerMask mask) {
    return c.isActiveAndEnabled() && !c.object().destroying() && mask.contains(c.object().layer());
}

// A ray with a usable unit direction, or none.
std::optional<Ray> Normalised(const Ray& ray) {
    const float length = glm::length(ray.direction);
    // A zero direction would divide by zero below, and a NaN would slip through the slab
    // comparisons, which are false for NaN.
    if (!std::isfinite(length) || length == 0 || !std::isfinite(ray.origin.x) ||
        !std::isfinite(ray.origin.y) || !std::isfinite(ray.origin.z))
        return std::nullopt;
    return Ray{ray.origin, ray.direction / length};
}

// Where the ray enters the box, by the slab test in the box's own space. The parameter along the
// ray is the same in both spaces (an affine map keeps it), so with a unit world direction it is
// the world distance. A box the ray starts inside, or that lies behind it, is not entered.
std::optional<RaycastHit> Enter(const BoxCollider& box, const Ray& ray, float maxDistance) {
    const glm::mat4& toWorld = box.transform().localToWorld();
    const glm::mat3 linear(toWorld);
    if (std::abs(glm::determinant(linear)) < kMinDeterminant) return std::nullopt;
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    // The w of 0 leaves out the translation. The local direction is deliberately not normalised
    // again, as that would turn t into a local length.
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 lo = box.center() - box.size() * 0.5f;
    const glm::vec3 hi = box.center() + box.size() * 0.5f;

    float tEnter = -kUnlimited;
    float tExit = kUnlimited;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, otherwise the axis sets no limit.
        if (d[i] == 0) {
            if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i];
        float t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
        }
        tExit = std::min(tExit, t2);
        // Equality still counts as a hit, which lets flat boxes work. A ray from z = -10 along +z
        // meets a box of z size 0 at the origin with t1 = t2 = 10, so tEnter = tExit = 10.
        if (tEnter > tExit) return std::nullopt;
    }
    if (axis < 0 || tEnter < 0 || tEnter > maxDistance) return std::nullopt;

    glm::vec3 localNormal(0.0f);
    // The face entered is the one turned against the ray: moving along +z gives a local normal of
    // -z.
    localNormal[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    RaycastHit hit;
    hit.collider = const_cast<BoxCollider*>(&box);
    hit.object = &box.object();
    hit.distance = tEnter;
    hit.point = ray.at(tEnter);
    // Normals go through the inverse transpose, since the plain matrix would tilt them off the
    // face under uneven scale.
    hit.normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * localNormal);
    return hit;
}

}  // namespace

std::vector<RaycastHit> RaycastAll(World& world, const Ray& ray, float maxDistance, LayerMask mask) {
    std::vector<RaycastHit> hits;
    const auto unit = Normalised(ray);
    // A NaN limit has to be refused here: tEnter > NaN is false, so Enter would accept hits at any
    // distance.
    if (!unit || std::isnan(maxDistance) || maxDistance < 0) return hits;
    for (BoxCollider* box : world.findObjectsOfType<BoxCollider>()) {
        if (!Seen(*box, mask)) continue;
        if (auto hit = Enter(*box, *unit, maxDistance)) hits.push_back(*hit);
    }
    // The stable sort is what keeps boxes at equal distance in the order the world listed them.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Raycast(World& world, const Ray& ray, float maxDistance, LayerMask mask) {
    const auto unit = Normalised(ray);
    if (!unit || std::isnan(maxDistance) || maxDistance < 0) return std::nullopt;
    std::optional<RaycastHit> nearest;
    for (BoxCollider* box : world.findObjectsOfType<BoxCollider>()) {
        if (!Seen(*box, mask)) continue;
        auto hit = Enter(*box, *unit, maxDistance);
        // Strictly nearer only: of equal distances the first in the tree stays, as in RaycastAll.
        if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
    }
    return nearest;
}

namespace {

struct Candidate {
    RaycastHit2D hit;
    bool overlay = false;
    float cameraDepth = 0;
    float distance = 0;  // in front of the viewer
    std::size_t order = 0;
};

}  // namespace

std::vector<RaycastHit2D> Raycast2DAll(World& world, glm::vec2 screen, LayerMask mask) {
    std::vector<Candidate> found;
    const Camera* main = Camera::main(world);
    std::size_t order = 0;
    for (BoxCollider2D* box : world.findObjectsOfType<BoxCollider2D>()) {
        ++order;
        if (!Seen(*box, mask)) continue;
        const Transform& t = box->transform();
        // A collider with no view of its own falls back to the main camera; with neither, it
        // cannot be hit.
        std::optional<ScreenView> view = ViewOf(t);
        if (!view && main) view = main->view();
        if (!view || !view->viewport.contains(screen)) continue;
        const auto local = view->toLocal(t, screen);
        if (!local) continue;
        // The edges count as inside: with size (2, 1) and no offset, the local point (1, 0.5) is a
        // hit.
        const glm::vec2 away = glm::abs(*local - box->offset());
        const glm::vec2 half = box->size() * 0.5f;
        if (away.x > half.x || away.y > half.y) continue;
        Candidate c;
        c.hit.collider = box;
        c.hit.object = &box->object();
        c.hit.point = t.transformPoint(glm::vec3(*local, 0.0f));
        c.overlay = view->camera == nullptr;
        c.cameraDepth = view->camera ? view->camera->depth() : 0;
        c.distance = view->toScreen(c.hit.point).z;
        // Counted before the filters, so gaps occur, but only the relative order matters. Being
        // unique, it settles each remaining tie, which std::sort would otherwise leave in
        // arbitrary order.
        c.order = order;
        found.push_back(c);
    }
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.overlay != b.overlay) return a.overlay;
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.order > b.order;
    });
    std::vector<RaycastHit2D> hits;
    hits.reserve(found.size());
    for (const Candidate& c : found) hits.push_back(c.hit);
    return hits;
}

std::optional<RaycastHit2D> Raycast2D(World& world, glm::vec2 screen, LayerMask mask) {
    auto all = Raycast2DAll(world, screen, mask);
    if (all.empty()) return std::nullopt;
    return all.front();
}

}  // namespace engine
