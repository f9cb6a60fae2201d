#pragma once
// Pictures keep their proportions: a picture shown in a rectangle of another shape is cropped to
// fill it, centred; a zoomed picture is made as large as fits. A missing picture (none, or the
// 2 x 2 placeholder a missing file reads as) shows nothing rather than a smear of two pixels.
#include <glm/vec2.hpp>

#include "engine/render/PictureFit.h"
#include "engine/render/Texture.h"

namespace engine {
class RawImage;
}

namespace menus {

// Answers whether a picture was shown.
bool ShowPicture(engine::RawImage& image, const engine::TexturePtr& picture,
                 engine::FitMode mode = engine::FitMode::Cover);

// The largest size with the picture's proportions that fits inside `box`.
glm::vec2 FitInside(glm::vec2 picture, glm::vec2 box);

}  // namespace menus
