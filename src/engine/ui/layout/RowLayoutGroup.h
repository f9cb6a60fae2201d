#pragma once
// RowLayoutGroup: children one after another along an axis, left to right or top to bottom, with
// `spacing` between them. HorizontalLayoutGroup and VerticalLayoutGroup fix the axis.
//
// Along the row each child gets its preferred size; when the row is too short, every child shrinks
// toward its min size by the same share; room left over goes to flexible children in proportion
// to their flexible size, or, with none, shifts the whole row by the alignment. Across the row a
// child fills the room inside the padding if it is flexible, up to its preferred size otherwise.
// A child whose size is not controlled keeps its own size and is aligned inside the room it gets.
// Force expand makes every child at least flexible 1 along that axis.
#include "engine/ui/layout/LayoutGroup.h"

namespace engine {

class RowLayoutGroup : public LayoutGroup {
  public:
    explicit RowLayoutGroup(Axis axis) : axis_(axis) {}

    Axis axis() const { return axis_; }
    float spacing() const { return spacing_; }
    void setSpacing(float spacing) { spacing_ = spacing; }
    // Whether the group sets its children's width and height (rather than only placing them).
    bool controlChildWidth() const { return control_[0]; }
    bool controlChildHeight() const { return control_[1]; }
    void setControlChildSize(bool width, bool height) { control_[0] = width, control_[1] = height; }
    bool forceExpandWidth() const { return expand_[0]; }
    bool forceExpandHeight() const { return expand_[1]; }
    void setForceExpand(bool width, bool height) { expand_[0] = width, expand_[1] = height; }

    void calculateLayout(Axis axis) override;
    void setLayout(Axis axis) override;

  protected:
    void addSettings(Signature& sig) const override;

  private:
    struct ChildSizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    ChildSizes childSizes(const Transform& child, Axis axis) const;
    bool across(Axis axis) const { return axis != axis_; }

    Axis axis_;
    float spacing_ = 0;
    bool control_[2] = {false, false};
    bool expand_[2] = {true, true};
};

class HorizontalLayoutGroup : public RowLayoutGroup {
  public:
    HorizontalLayoutGroup() : RowLayoutGroup(Axis::Horizontal) {}
};

class VerticalLayoutGroup : public RowLayoutGroup {
  public:
    VerticalLayoutGroup() : RowLayoutGroup(Axis::Vertical) {}
};

}  // namespace engine
