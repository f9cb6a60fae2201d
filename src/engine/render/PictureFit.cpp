/*
 * Compares the width-to-height ratios of picture and box, then shrinks the rectangle for Contain
 * or the texture coordinates for Cover.
 */
#include "engine/render/PictureFit.h"

#include <algorithm>

namespace engine {

FittedPicture FitPicture(glm::vec2 pictureSize, const ScreenRect& box, FitMode mode) {
    FittedPicture out{box, {}};
    // Keeps zero sizes out of the divisions below; the whole box is returned.
    if (pictureSize.x <= 0 || pictureSize.y <= 0 || box.w <= 0 || box.h <= 0) return out;
    const float picture = pictureSize.x / pictureSize.y;
    const float space = box.w / box.h;
    if (mode == FitMode::Contain) {
        if (picture > space) {
            const float h = box.w / picture;
            out.rect = {box.x, box.y + (box.h - h) / 2, box.w, h};
        } else {
            const float w = box.h * picture;
            out.rect = {box.x + (box.w - w) / 2, box.y, w, box.h};
        }
        return out;
    }
    if (picture > space) {
        // A 200x100 picture in a square box gives 1 / 2 = 0.5, so u runs from 0.25 to 0.75.
        const float shown = space / picture;  // the share of the width that fits
        out.uv = {(1 - shown) / 2, 0, (1 + shown) / 2, 1};
    } else {
        const float shown = picture / space;
        out.uv = {0, (1 - shown) / 2, 1, (1 + shown) / 2};
    }
    return out;
}

}  // namespace engine
