#pragma once
// The test components' developer scene, which no road of the game loads:
//
//   TestComponents          the canvas
//     / Target, Pointer     a mark, and an arrow that turns to point at it (KTTestScript)
//     / Button - Show game ending, Game Ending
//                           a button (FbTestButton) and the hidden menu it shows
//     / Right Panel         the tile column (RightPanelLayer), filled when the scene starts
class KTResources;

namespace engine {
class World;
}

namespace scenes {

inline constexpr const char* kTestComponentsScene = "TestComponents";
inline constexpr const char* kTestComponentsTile = "TestComponents - Tile";

// Registers the scene and its tile template; the tile picture comes from the resources.
void RegisterTestComponentsScene(engine::World& world, const KTResources* resources);

}  // namespace scenes
