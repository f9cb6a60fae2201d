#pragma once
// Transform: where an object stands, relative to its parent, and the matrices that follow.
//
// Every Object has exactly one. The world is y-up and the camera looks along +z, so "toward the
// viewer" is negative z. Local placement is translate * rotate * scale; world values are the
// parent chain applied in order. The local-to-world matrix is cached and rebuilt on demand.
// Invariant: a transform whose cache is stale has a stale cache in every descendant too.
//
// A transform may also be an anchored rectangle (UI objects). Its rectangle follows its parent's
// rectangle through the anchors, and its local position is then kept consistent with
//   localPosition.xy = anchor reference point in the parent's rectangle + anchoredPosition,
// so moving one moves the other. It becomes a rectangle by the first rect setter (or makeRect)
// and keeps its placement while it does. Objects without a rectangle have an empty rect().
#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Rect.h"

namespace engine {

class Object;

enum class Axis { Horizontal = 0, Vertical = 1 };

class Transform {
  public:
    explicit Transform(Object& owner) : object_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return object_; }

    // Local placement.
    glm::vec3 localPosition() const;
    void setLocalPosition(glm::vec3 position);
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat rotation);
    // Euler angles in degrees, each in [0, 360). About a single axis the order of the axes does not
    // matter; about several it is glm's (x, then y, then z), and the getter round-trips the setter.
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);
    // The game turns things about z: a positive angle turns counter-clockwise on screen.
    void setLocalRotationZ(float degrees) { setLocalEulerAngles({0, 0, degrees}); }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 scale);

    // World placement. The world scale is the product of the local scales up the chain (exact
    // for uniform scales and turns about z, which is all the game uses).
    glm::vec3 worldPosition() const;
    void setWorldPosition(glm::vec3 position);
    glm::quat worldRotation() const;
    void setWorldRotation(glm::quat rotation);
    glm::vec3 worldScale() const;
    void setWorldScale(glm::vec3 scale);

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;

    // Anchored rectangle. Anchors are fractions of the parent's rectangle; the pivot a fraction of
    // this one; sizeDelta is what the size adds to the anchors' span.
    bool isRect() const { return rect_; }
    void makeRect();
    glm::vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(glm::vec2 anchor);
    glm::vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(glm::vec2 anchor);
    void setAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 pivot() const { return pivot_; }
    void setPivot(glm::vec2 pivot);
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 position);
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(glm::vec2 size);
    // The local rectangle, around the pivot: the pivot is at (0, 0).
    Rect rect() const;
    glm::vec2 size() const;
    // Sets the size along one axis to `size` whatever the anchors' span.
    void setSizeWithCurrentAnchors(Axis axis, float size);
    void setSize(glm::vec2 size);
    // The rectangle's corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec3, 4> worldCorners() const;

  private:
    friend class Object;
    friend class World;  // validate() checks the cache invariant
    Transform* parent() const;
    Rect parentRect() const;
    glm::vec2 anchorReference() const;
    void changed();  // this transform moved: stale caches here and below, and a new version
    void markStale() const;
    void rebuild() const;

    Object& object_;
    glm::vec3 localPosition_{0};  // for a rectangle only z is used; x and y come from the anchors
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};

    bool rect_ = false;
    glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
    glm::vec2 anchoredPosition_{0}, sizeDelta_{0};

    mutable bool stale_ = true;
    mutable glm::mat4 localToWorld_{1};
    mutable glm::quat worldRotation_{1, 0, 0, 0};
    mutable glm::vec3 worldScale_{1};
};

}  // namespace engine
