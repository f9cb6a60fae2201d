#pragma once
// Turns a piece's coverage into its mask image. The cut multiplies the picture by (mask colour +
// 0.5) and its alpha by the mask's alpha, so a mask is mid grey (the picture as it is) with a
// light bevel: lighter along the edges that face the top-left, darker along the others, and a
// faint darker line at the very edge where the cardboard was cut.
#include <cstdint>
#include <vector>

namespace masks {

// The grey that leaves the picture unchanged (128 / 255 + 0.5 is within 0.4 % of 1).
inline constexpr uint8_t kNeutralGrey = 128;

// RGBA bytes, top row first, of a tile x tile mask from its coverage; `step` (the smaller cell
// step in pixels) sets the bevel's width. Fully transparent pixels are neutral grey, so a picture
// filtered at the outline never bleeds a dark fringe.
std::vector<uint8_t> ShadeMask(const std::vector<uint8_t>& coverage, int tile, double step);

}  // namespace masks
