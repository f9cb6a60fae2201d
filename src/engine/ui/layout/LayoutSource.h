#pragma once
// The two roles a component can play in layout, and the signature that tells layout its inputs
// have changed.
//
// A LayoutSource offers a size of its own: a layout group (from its children), a LayoutElement (set
// by hand). Texts and pictures offer theirs too, at the lowest priority (see LayoutRebuilder). A
// LayoutController sets sizes and positions: a group sets its children, a ContentSizeFitter its own
// rectangle. A layout pass asks every source below its root bottom-up, then lets every controller set
// top-down: first the horizontal axis, then the vertical one, because a height may follow from a width
// (wrapped text).
#include <bit>
#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/core/Transform.h"

namespace engine {

// What a source offers along one axis. A value below 0 is no opinion: another source on the same
// object (or the default, 0) decides.
class LayoutSource {
  public:
    virtual ~LayoutSource() = default;

    // Bottom-up, before anyone reads this source's sizes along `axis`.
    virtual void calculateLayout(Axis /*axis*/) {}
    virtual float minSize(Axis /*axis*/) const { return -1; }
    virtual float preferredSize(Axis /*axis*/) const { return -1; }
    virtual float flexibleSize(Axis /*axis*/) const { return -1; }
    // Among the sources of one object, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
    // Changes whenever an input of this source changes (a setting, a text), so that a layout
    // root sees that it must lay out again without anyone telling it.
    virtual std::uint64_t layoutSignature() const { return 0; }
};

class LayoutController {
  public:
    virtual ~LayoutController() = default;
    // Top-down, once the sizes along `axis` are known.
    virtual void setLayout(Axis axis) = 0;
    // Controllers of their own rectangle run before the others on the same object, so that a
    // group lays its children out in the size it has just been given.
    virtual bool controlsSelf() const { return false; }
    // Changes whenever a setting of this controller changes (see LayoutSource::layoutSignature).
    virtual std::uint64_t settingsSignature() const { return 0; }

  private:
    friend class LayoutRebuilder;
    // Kept by the first controller of a layout root: the signature of the root's subtree as the
    // last pass left it. Zero: never laid out.
    std::uint64_t laidOutSignature_ = 0;
};

// Folds values into a 64-bit signature (FNV-1a over their bits).
class Signature {
  public:
    Signature& add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (v >> (8 * i)) & 0xff;
            hash_ *= kPrime;
        }
        return *this;
    }
    Signature& add(float v) { return add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
    Signature& add(bool v) { return add(static_cast<std::uint64_t>(v)); }
    Signature& add(int v) { return add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
    Signature& add(glm::vec2 v) { return add(v.x).add(v.y); }
    Signature& add(const void* p) {
        return add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
    }
    std::uint64_t value() const { return hash_; }

  private:
    static constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace engine
