#pragma once
// Placing a picture in a box without stretching it: pictures keep their proportions. Contain
// shows all of it with empty bands on two sides; Cover fills the box and crops the overflow,
// centred, through the texture coordinates.
#include <glm/vec2.hpp>

#include "engine/render/DrawList.h"

namespace engine {

enum class FitMode : uint8_t { Contain, Cover };

struct FittedPicture {
    ScreenRect rect;  // where to draw, inside the box
    UvRect uv;        // which part of the picture
};

FittedPicture FitPicture(glm::vec2 pictureSize, const ScreenRect& box, FitMode mode);

}  // namespace engine
