/*
 * Drives a slider and a separate mark as a pair: an update shows both, a clear hides both and
 * resets the slider to 0. An empty handle skips its own part without stopping the other.
 */
#include "menus/ProgressHandler.h"

#include "engine/core/Object.h"
#include "engine/ui/widgets/Slider.h"

void ProgressHandler::UpdateProgress(float progress) {
    if (engine::Slider* slider = progressSlider.get()) {
        slider->object().setActive(true);
        slider->setValueWithoutNotify(progress);
    }
    if (engine::Object* mark = inProcess.get()) mark->setActive(true);
}

void ProgressHandler::ClearProgress() {
    if (engine::Slider* slider = progressSlider.get()) {
        slider->setValueWithoutNotify(0);
        slider->object().setActive(false);
    }
    if (engine::Object* mark = inProcess.get()) mark->setActive(false);
}
