#include "engine/desktop/DeviceScreen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A density of zero would make every screen infinitely large; treat it as one dot per inch.
float Density(int dpi) {
    return static_cast<float>(std::max(dpi, 1));
}
}  // namespace

float DeviceScreen::widthInches() const {
    return width / Density(dpi);
}
float DeviceScreen::heightInches() const {
    return height / Density(dpi);
}
float DeviceScreen::diagonalInches() const {
    return std::hypot(widthInches(), heightInches());
}

}  // namespace engine
