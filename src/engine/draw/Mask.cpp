/*
 * Stores whether the mask's own graphic shows, reporting real changes only.
 */
#include "engine/draw/Mask.h"

namespace engine {

void Mask::setShowMaskGraphic(bool on) {
    if (showMaskGraphic_ == on) return;
    showMaskGraphic_ = on;
    changed();
}

}  // namespace engine
