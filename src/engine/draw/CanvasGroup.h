#pragma once
// CanvasGroup: settings for everything below an object at once. Its alpha multiplies the alpha of
// every graphic below it (groups inside groups multiply again); interactable false makes the
// widgets below refuse input; blocksRaycasts false lets hit tests pass through them all.
#include "engine/core/Fadable.h"
#include "engine/draw/DrawComponent.h"

namespace engine {

class Object;

class CanvasGroup : public DrawComponent, public Fadable {
  public:
    Kind drawKind() const override { return Kind::CanvasGroup; }

    float alpha() const override { return alpha_; }
    void setAlpha(float alpha) override;  // clamped to 0 .. 1
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on);
    // Stops the groups above this one from counting for the objects below it.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on);

    // What the enabled groups on `object` and above it say, for widgets and hit tests.
    static float alphaAt(const Object& object);
    static bool interactableAt(const Object& object);
    static bool blocksRaycastsAt(const Object& object);

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
