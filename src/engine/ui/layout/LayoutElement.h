#pragma once
// LayoutElement: sizes set by hand for the object it stands on, overriding what its text, picture
// or group would offer, or taking the object out of its parent's layout altogether.
//
// Every size is "no opinion" (-1) until set. Flexible sizes share out the room left over once
// every child has its preferred size: a child of flexible width 2 gets twice the surplus of one of
// flexible width 1.
#include "engine/core/Component.h"
#include "engine/ui/layout/LayoutSource.h"

namespace engine {

class LayoutElement : public Component, public LayoutSource {
  public:
    static constexpr float kUnset = -1;
    // Above the default of texts and groups, so that what is set here wins.
    static constexpr int kPriority = 1;

    bool ignoreLayout() const { return ignoreLayout_; }
    void setIgnoreLayout(bool ignore);

    float minWidth() const { return min_.x; }
    float minHeight() const { return min_.y; }
    float preferredWidth() const { return preferred_.x; }
    float preferredHeight() const { return preferred_.y; }
    float flexibleWidth() const { return flexible_.x; }
    float flexibleHeight() const { return flexible_.y; }
    void setMinWidth(float v) { set(min_.x, v); }
    void setMinHeight(float v) { set(min_.y, v); }
    void setPreferredWidth(float v) { set(preferred_.x, v); }
    void setPreferredHeight(float v) { set(preferred_.y, v); }
    void setFlexibleWidth(float v) { set(flexible_.x, v); }
    void setFlexibleHeight(float v) { set(flexible_.y, v); }
    // Shorthands for both axes at once.
    void setMinSize(glm::vec2 v) { setMinWidth(v.x), setMinHeight(v.y); }
    void setPreferredSize(glm::vec2 v) { setPreferredWidth(v.x), setPreferredHeight(v.y); }
    void setFlexibleSize(glm::vec2 v) { setFlexibleWidth(v.x), setFlexibleHeight(v.y); }

    float minSize(Axis axis) const override { return min_[index(axis)]; }
    float preferredSize(Axis axis) const override { return preferred_[index(axis)]; }
    float flexibleSize(Axis axis) const override { return flexible_[index(axis)]; }
    int layoutPriority() const override { return kPriority; }
    std::uint64_t layoutSignature() const override;

  private:
    static int index(Axis axis) { return static_cast<int>(axis); }
    void set(float& field, float value);

    bool ignoreLayout_ = false;
    glm::vec2 min_{kUnset}, preferred_{kUnset}, flexible_{kUnset};
};

}  // namespace engine
