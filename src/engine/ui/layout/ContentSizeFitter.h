#pragma once
// ContentSizeFitter: sizes its own rectangle to what the object's sources offer (its layout group,
// its text), along each axis on which it is asked to: a scroll list's content that grows with its
// rows, a label as wide as its words.
#include "engine/core/Component.h"
#include "engine/ui/layout/LayoutSource.h"

namespace engine {

class ContentSizeFitter : public Component, public LayoutController {
  public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };

    Fit horizontalFit() const { return fit_[0]; }
    Fit verticalFit() const { return fit_[1]; }
    void setHorizontalFit(Fit fit) { fit_[0] = fit; }
    void setVerticalFit(Fit fit) { fit_[1] = fit; }

    void setLayout(Axis axis) override;
    bool controlsSelf() const override { return true; }
    std::uint64_t settingsSignature() const override {
        return Signature().add(static_cast<int>(fit_[0])).add(static_cast<int>(fit_[1])).value();
    }

  protected:
    void awake() override;
    void lateUpdate() override;

  private:
    Fit fit_[2] = {Fit::Unconstrained, Fit::Unconstrained};
};

}  // namespace engine
