#pragma once
// The game's scenes as the executable and the test driver run them: every scene and template
// registered under its name, and the first scene loaded.
namespace engine {
class World;
}

namespace app {

// The scene a run starts on.
extern const char* const kFirstScene;

// Registers the game's scenes and templates on a fresh World and loads the first scene.
void InstallGame(engine::World& world);

}  // namespace app
