/*
 * Fills a row with one variant's values, writing number and marks into both looks so that a switch
 * between them needs no refill; the row starts out unselected.
 */
#include "menus/KTInprogressCell.h"

#include "engine/core/Object.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/Slider.h"

namespace {

void Show(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.get()) o->setActive(shown);
}

void Write(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->setText(value);
}

}  // namespace

void KTInprogressCell::UpdateFields(int number, play::KTPuzzleType type, bool isRotate, bool isTimer,
                                    float progress) {
    Show(activeState, false);
    Show(deactiveState, true);
    Write(acNumber, std::to_string(number));
    Write(dcNumber, std::to_string(number));
    if (engine::Slider* bar = slider.get()) bar->setValueWithoutNotify(progress);
    // Only the opposite marks are hidden and none is switched on, so the template has to start
    // with the ON and OFF marks both showing.
    if (isRotate) {
        Show(acRotationOFF, false);
        Show(dcRotationOFF, false);
        Write(rotation, kRotateOn);
    } else {
        Show(acRotationON, false);
        Show(dcRotationON, false);
    }
    if (isTimer) Write(timer, kTimerOn);
    const auto index = static_cast<std::size_t>(type);
    // A type beyond the mark arrays leaves the count marks untouched.
    if (index < acCounts.size()) {
        Show(acCounts[index], true);
        Show(dcCounts[index], true);
    }
}
