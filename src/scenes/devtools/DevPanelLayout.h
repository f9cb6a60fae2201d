#pragma once
// The developer panel's layout: the run's DevTool on a canvas of its own over every screen, with
// the panel (hidden off screen until its code is tapped) and the two invisible opening buttons in
// the screen's top corners, which watch taps without taking any.
//
//   DevTool                 the canvas, DevTool
//     / DevButton - Left, DevButton - Right
//     / Developer Panel     the dim backdrop and the card: the player's column on the left,
//                           the server switch on the right, the game's switches below the player
namespace engine {
class Scene;
}

namespace scenes {

inline constexpr int kDevPanelSortOrder = 400;

// Makes the run's DevTool and its panel in the scene, which it then survives.
void BuildDevTool(engine::Scene& scene);

}  // namespace scenes
