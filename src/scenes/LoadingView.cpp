/*
 * Each update reads the start-up progress, adds a slow creep within the current step and eases the
 * bar toward the sum.
 */
#include "scenes/LoadingView.h"

#include <algorithm>

#include "core/KTLoadingSceneController.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"
#include "scenes/ui/Layout.h"

namespace scenes {

void LoadingView::update() {
    KTLoadingSceneController* loading = controller.get();
    if (!loading) return;
    // Unscaled time keeps the bar moving whatever the game's time scale.
    const float dt = world().time().unscaledDeltaTime;
    const float perStep = 1.0f / KTLoadingSceneController::kStepCount;
    // Adding 0.5 rounds to the nearest step, so a product of 1.9999 counts as 2.
    int step = static_cast<int>(loading->Progress() * KTLoadingSceneController::kStepCount + 0.5f);
    // step_ starts at -1, so the first update writes a line even at step 0.
    if (step != step_) {
        step_ = step;
        creep_ = 0;
        if (engine::Text* line = status.get()) {
            line->setText(std::string(kStepLines[std::clamp<std::size_t>(step, 0, kStepLines.size() - 1)]));
        }
    }
    // The creep reaches its limit after 0.8 / 0.16 = 5 seconds and pauses while the player's
    // update answer is awaited.
    if (!loading->WaitingForUpdateAnswer()) creep_ = std::min(creep_ + kCreepPerSecond * dt, kCreepLimit);
    float target = std::min(loading->Progress() + creep_ * perStep, 1.0f);
    // A frame of 0.02 s closes a tenth of the gap; from 0.2 s on the factor is held at 1, so the
    // bar cannot overshoot. The outer max keeps it from falling back when a new step resets the
    // creep.
    shown_ = std::max(shown_, shown_ + (target - shown_) * std::min(kFollowPerSecond * dt, 1.0f));
    if (engine::Object* b = bar.get()) ui::SetBarValue(ui::Node(*b), shown_);
}

}  // namespace scenes
