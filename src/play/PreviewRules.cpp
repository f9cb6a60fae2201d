/*
 * Works out the preview window's width, height and position from its arguments alone, keeping no
 * state between calls.
 */
#include "play/PreviewRules.h"

#include <algorithm>

namespace preview {

glm::vec2 LimitSize(float requestedWidth, float maxWidth) {
    // With maxWidth 900, a request of 300 becomes 450 wide and 384 high.
    const float width = std::clamp(requestedWidth, maxWidth / 2, maxWidth);
    return {width, width * kAspect};
}

glm::vec2 KeepInside(glm::vec2 anchored, glm::vec2 size) {
    const glm::vec2 half = size / 2.0f;
    glm::vec2 at = anchored;
    if (at.x < half.x) at.x = half.x + 1;
    if (at.y < half.y) at.y = half.y + 1;
    // A frame 600 wide at x 1600 is past 1500, so it is put at 1499.
    if (at.x > kPlayAreaWidth - half.x) at.x = kPlayAreaWidth - 1 - half.x;
    if (at.y > kPlayAreaHeight - half.y) at.y = kPlayAreaHeight - 1 - half.y;
    return at;
}

}  // namespace preview
