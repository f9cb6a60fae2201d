#pragma once
// The home slideshow's numbers: how far its horizontal pans run on a screen of a given shape.
namespace menus {

// Canvas width over height chooses the local x a horizontal pan ends at: 450 above 1.7 (16:9
// and wider), 600 above 1.55, 750 above 1.35, else 850 (4:3).
float HorizontalPanDistance(float ratio);
inline constexpr float kVerticalPanDistance = -1100;

}  // namespace menus
