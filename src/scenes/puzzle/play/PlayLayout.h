#pragma once
// The puzzle scene's play half: what stands over the board and how it looks. It is drawn by a
// camera of its own (depth 10, over the board, the tray and lifted pieces), in the same place as
// the main camera, so that the board's rays meet its blockers before any piece.
//
//   Canvas - Play     Puzzle (GamePlayManager, PowerUpManager)
//                       / Preview Area / Preview Window (the picture preview)
//                       / Pinch Tutorial
//                       / Black Out (the collect power-up's cover)
//                       / Controls (shown once the opening zoom ends)
//                           / Button - Menu, Button - Eye, Eye Menu, Top Bar
//                       / Menu (the pause menu, its How-to-play card, the background and music
//                         panels)
//   Static Canvas     Parent / PuzzleCongratulationScreen (the completion screen), Celebration
//   MusicObject       the in-game music and its panel's player
//   Loading Tip       under the cutting's progress card
//
// Every control that lies over the board carries a blocker collider, so that a tap on it moves no
// piece; and the board's home view keeps the picture clear of the open top bar, so that no cell
// lies under one.
#include <glm/vec2.hpp>

#include "board/BoardViewRules.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace scenes {

struct PuzzleLayout;

// Layers and depths of the play half.
inline constexpr int kPlayLayer = 12;
inline constexpr float kPlayCameraDepth = 10;
inline constexpr float kPlayCanvasDistance = 20;
inline constexpr int kPlaySortOrder = 10;
inline constexpr int kCompletionSortOrder = 20;

// The whole puzzle scene, "PuzzleScene_iPhone": the board half, then the play half over it.
void BuildPuzzleScene(engine::Scene& scene);
void BuildPlayLayout(engine::Scene& scene, const PuzzleLayout& board);
// Where the open top bar stands over the board, with the gap the picture keeps from it, in view
// units (the screen's centre at 0, y up) on a screen of that many canvas units.
board::ViewRect TopBarRoom(glm::vec2 screen);
// The background chooser's cell, "Background Cell".
void RegisterPlayTemplates(engine::World& world);

}  // namespace scenes
