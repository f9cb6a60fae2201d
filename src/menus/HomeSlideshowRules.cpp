/*
 * Maps screen shape to pan distance, widest first: exactly 1.7 gives 600.
 */
#include "menus/HomeSlideshowRules.h"

namespace menus {

float HorizontalPanDistance(float ratio) {
    if (ratio > 1.7f) return 450;
    if (ratio > 1.55f) return 600;
    if (ratio > 1.35f) return 750;
    return 850;
}

}  // namespace menus
