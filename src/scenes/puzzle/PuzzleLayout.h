#pragma once
// The puzzle scene's board half, "PuzzleScene_iPhone": what stands where and how it looks. Three
// cameras share one place: the background camera (depth 0) clears the screen and draws the table
// picture; the main camera (depth 1, 5 while a group is lifted) draws the frames and the pieces; the
// tray camera (depth 3) draws the tray, so a lifted piece passes over it while resting ones lie
// under it. Positions are world units of a 1536-high view centred on the screen.
//
//   Canvas - Background  Background (the table picture's container, 2.5 times the board's scale)
//   Canvas - Board       Borders (the frames' container) / Frames / Inner Frame, Outer Frame
//                        Gameplay Root (twice as large below high resolution)
//                          / Gameplay (the board's container; the puzzle's own object)
//                            / Play Area (its origin the middle of the frames' left side)
//   Canvas - Tray        Tray (the strip at the right: the tray's collider blocks the pieces below)
//                          / Clock, Tray View / Tray Content (the cells)
//   Canvas - Sort        over resting pieces, under lifted ones: the puzzle's own buttons
//   Canvas - Loading     the cutting's progress bar
//   Board View           KTInputManager: pan, zoom, fit, the piece gestures
// and the touch cover over all of it until the opening zoom ends.
#include <string>

#include "board/BoardTemplates.h"
#include "engine/core/Handle.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Canvas;
class Scene;
class World;
}  // namespace engine

class FBListViewController;
class KTGameLoadingProgress;
class KTInputManager;
class Timer;

namespace scenes {

// Layers of the puzzle scene: the table picture, the tray (the pieces' ray passes through it for
// taps), and the touch cover.
inline constexpr int kBackgroundLayer = 8;
inline constexpr int kTrayLayer = 9;
inline constexpr int kCoverLayer = 10;

inline constexpr float kCameraDistance = 1000;
inline constexpr float kMainCameraDepth = 1;
inline constexpr float kTrayCameraDepth = 3;

// The parts of the layout the puzzle's components are given.
struct PuzzleLayout {
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::Camera> inventoryCamera;
    engine::Handle<engine::Object> background;
    engine::Handle<engine::Object> borders;
    engine::Handle<engine::Object> gameplay;  // the board's container
    engine::Handle<engine::Object> playArea;  // where the board template goes
    engine::Handle<FBListViewController> tray;
    engine::Handle<engine::Object> trayPanel;
    engine::Handle<Timer> timer;
    engine::Handle<engine::Canvas> canvasSort;
    engine::Handle<engine::Object> hud;  // inside Canvas - Sort
    engine::Handle<KTGameLoadingProgress> progress;
    engine::Handle<KTInputManager> view;
    engine::Handle<engine::Object> touchCover;
    engine::LayerMask inventoryMask = engine::LayerMask::of({kTrayLayer});
    bool highResolution = true;
};

// Builds the layout into the scene for a device of that class.
PuzzleLayout BuildPuzzleLayout(engine::Scene& scene, bool highResolution);

// The board templates, "Puzzle42_HD" to "Puzzle550_SD", and the tray cell "Tray Cell".
std::string BoardTemplateName(int pieceCount, board::Quality quality);
void RegisterBoardTemplates(engine::World& world);
// The inside of one template: the board object with its pieces in picture order.
void BuildBoardTemplate(engine::Object& root, const board::BoardTemplate& t);
void BuildTrayCell(engine::Object& root);

// Makes a board from its template into the layout's play area, at the template's place.
engine::Object* PlaceBoard(engine::World& world, const PuzzleLayout& layout, int pieceCount,
                           board::Quality quality);

}  // namespace scenes
