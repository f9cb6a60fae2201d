/*
 * Works out from the sizes of a picture and a rectangle how the picture is cropped or scaled.
 */
#include "menus/PictureFill.h"

#include <algorithm>

#include "core/UtilityStorage.h"
#include "engine/core/Object.h"
#include "engine/draw/RawImage.h"

namespace menus {

bool ShowPicture(engine::RawImage& image, const engine::TexturePtr& picture, engine::FitMode mode) {
    if (!picture || Utility::IsPlaceholder(*picture)) {
        // A raw image without a texture would draw a plain rectangle: it draws nothing instead.
        image.setTexture(nullptr);
        image.setUvRect({});
        image.setEnabled(false);
        return false;
    }
    const glm::vec2 size = image.object().transform().size();
    const glm::vec2 pixels(static_cast<float>(picture->width()), static_cast<float>(picture->height()));
    image.setTexture(picture);
    // The same image may have been disabled by an earlier call without a picture, so it is enabled
    // again here.
    image.setEnabled(true);
    image.setUvRect(engine::FitPicture(pixels, {0, 0, size.x, size.y}, mode).uv);
    return true;
}

glm::vec2 FitInside(glm::vec2 picture, glm::vec2 box) {
    if (picture.x <= 0 || picture.y <= 0) return {0, 0};
    // The tighter side decides: 400 x 200 in a 300 x 300 box gives 0.75 and 1.5, so the result is
    // 300 x 150. A small picture is enlarged the same way.
    const float scale = std::min(box.x / picture.x, box.y / picture.y);
    return picture * scale;
}

}  // namespace menus
