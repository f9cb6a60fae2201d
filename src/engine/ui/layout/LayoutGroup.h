#pragma once
// LayoutGroup: what rows and grids share. It lays out the object's active children (those that a
// LayoutElement does not take out of layout) inside its own rectangle less the padding, and offers
// the size they need to whoever lays it out in turn.
//
// Children are placed from the top-left corner of the group, y up as everywhere: a laid-out
// child's anchors are both the parent's top left, and its anchored position is the offset of its
// pivot from there. A group sets only what it controls; a value already in place is not written
// again, so a pass over an unchanged tree moves nothing and draws nothing anew.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/layout/LayoutSource.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const Padding&) const = default;
};

// Where children that do not fill the group sit in it.
enum class ChildAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class LayoutGroup : public Component, public LayoutSource, public LayoutController {
  public:
    const Padding& padding() const { return padding_; }
    void setPadding(const Padding& padding) { padding_ = padding; }
    ChildAlignment childAlignment() const { return alignment_; }
    void setChildAlignment(ChildAlignment alignment) { alignment_ = alignment; }

    float minSize(Axis axis) const override { return totals_[index(axis)].min; }
    float preferredSize(Axis axis) const override { return totals_[index(axis)].preferred; }
    float flexibleSize(Axis axis) const override { return totals_[index(axis)].flexible; }
    std::uint64_t layoutSignature() const override;

  protected:
    struct Totals {
        float min = 0, preferred = 0, flexible = 0;
    };
    static int index(Axis axis) { return static_cast<int>(axis); }

    void awake() override;
    void lateUpdate() override;
    // Gathers the children to lay out; called when the horizontal pass begins.
    void collectChildren();
    // The settings of a derived group, folded into the signature.
    virtual void addSettings(Signature& sig) const = 0;

    // 0 at the start of the axis (left, top), 1 at its end.
    float alignmentOnAxis(Axis axis) const;
    // The offset from the group's edge (left or top) of a block `required` long along `axis`,
    // placed by the alignment within the room inside the padding.
    float startOffset(Axis axis, float required) const;
    float paddingBefore(Axis axis) const { return axis == Axis::Horizontal ? padding_.left : padding_.top; }
    float paddingAlong(Axis axis) const {
        return axis == Axis::Horizontal ? padding_.horizontal() : padding_.vertical();
    }
    // Puts `child` at `pos` from the group's edge along `axis`, and with a size when given one.
    static void placeChild(Transform& child, Axis axis, float pos, float size);
    static void placeChild(Transform& child, Axis axis, float pos);

    std::vector<Transform*> children_;
    Totals totals_[2];

  private:
    Padding padding_;
    ChildAlignment alignment_ = ChildAlignment::TopLeft;
};

}  // namespace engine
