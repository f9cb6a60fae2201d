/*
 * Answers what the canvas groups around an object add up to. The three static queries share one
 * walk up the parents and fold the enabled groups they meet: alphas multiply, while the two flags
 * hold only if every group agrees. With no group on the way, the answers are 1, true and true.
 */
#include "engine/draw/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

namespace {

// Walks the enabled groups from `object` up, until one that ignores those above it.
template <class F>
void forEachGroup(const Object& object, F f) {
    for (const Object* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            const DrawComponent* d = o->component(i).asDrawComponent();
            if (!d || d->drawKind() != DrawComponent::Kind::CanvasGroup || !d->enabled()) continue;
            const auto& g = static_cast<const CanvasGroup&>(*d);
            f(g);
            // Only noted here, so the other groups on the same object still count; the climb stops
            // after them, and the group that ignores its parents has counted itself.
            stop = stop || g.ignoreParentGroups();
        }
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::setAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha_ == alpha) return;
    alpha_ = alpha;
    changed();
}

void CanvasGroup::setInteractable(bool on) {
    interactable_ = on;
}

void CanvasGroup::setBlocksRaycasts(bool on) {
    blocksRaycasts_ = on;
}

void CanvasGroup::setIgnoreParentGroups(bool on) {
    if (ignoreParentGroups_ == on) return;
    ignoreParentGroups_ = on;
    changed();
}

float CanvasGroup::alphaAt(const Object& object) {
    float alpha = 1;
    // A group at 0.5 inside another at 0.5 gives 0.25.
    forEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
    return alpha;
}

bool CanvasGroup::interactableAt(const Object& object) {
    bool on = true;
    forEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable(); });
    return on;
}

bool CanvasGroup::blocksRaycastsAt(const Object& object) {
    bool on = true;
    forEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts(); });
    return on;
}

}  // namespace engine
