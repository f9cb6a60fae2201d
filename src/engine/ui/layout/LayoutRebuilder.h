#pragma once
// LayoutRebuilder: runs layout passes and decides when one is due.
//
// A layout root is the topmost object, among an object and its ancestors, that carries an active
// layout controller; one pass over the root lays out everything below it. Each root keeps the
// signature of its subtree as its last pass left it (children, their activity and sizes, and
// every source's and controller's own signature). Controllers check it once a frame, after
// routines and tweens; when it differs the root is laid out again. So layout runs when something
// changed and not otherwise, and anything can ask for it at once (ensure) when it needs fresh
// sizes within the frame, as a scroll view does before it measures its content.
//
// Layout is deterministic: the same tree and settings always give the same rectangles.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/layout/LayoutSource.h"

namespace engine {

class LayoutRebuilder {
  public:
    // What the sources of `object` offer, by priority (see LayoutSource). Preferred is never
    // below min; none says 0.
    static float minSize(const Object& object, Axis axis);
    static float preferredSize(const Object& object, Axis axis);
    static float flexibleSize(const Object& object, Axis axis);
    // True when a LayoutElement takes the object out of its parent's layout.
    static bool ignoresLayout(const Object& object);

    // The layout root of `object`, or nullptr when no controller stands on it or above it.
    static Object* rootOf(Object& object);
    // Lays out the root of `object` now if its subtree changed since its last pass.
    static void ensure(Object& object);
    // Lays out the subtree of `root` now, whatever changed.
    static void rebuild(Object& root);
    // A controller's once-a-frame check: the root's controller does the work, the others nothing.
    static void maintain(const LayoutController& controller, Object& object);

    static std::uint64_t signature(const Object& root);

  private:
    static LayoutController* firstController(const Object& object);
};

}  // namespace engine
