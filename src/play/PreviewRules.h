#pragma once
// The picture preview window's arithmetic: its size keeps the play picture's proportions between
// half and all of its largest width, and its frame stays inside the play area. Plain functions of
// canvas units; PreviewController feeds them.
#include <glm/vec2.hpp>

namespace preview {

// The play area the window's frame may stand in: anchored x from 0 to 1800, y from 0 to 1500.
inline constexpr float kPlayAreaWidth = 1800;
inline constexpr float kPlayAreaHeight = 1500;
// Height over width of the window: the picture's 1536 over 1800, in single precision.
inline constexpr float kAspect = 1536.0f / 1800.0f;

// The size the window takes when `requestedWidth` is asked for: the width kept between maxWidth / 2
// and maxWidth, the height following it (any requested height is not used).
glm::vec2 LimitSize(float requestedWidth, float maxWidth);

// The frame's anchored position kept inside the play area, tested left, bottom, right, top in turn;
// a frame pushed back stands one unit inside the edge.
glm::vec2 KeepInside(glm::vec2 anchored, glm::vec2 size);

// A pinch of `delta` pixels on the window grows it by twice that.
inline glm::vec2 Pinched(glm::vec2 size, float delta, float maxWidth) {
    return LimitSize(LimitSize(size.x, maxWidth).x + 2 * delta, maxWidth);
}

}  // namespace preview
