#pragma once
// The game's scenes as the executable and the test driver run them: every scene and template
// registered under its name, and the first scene loaded.
namespace engine {
class World;
}

namespace app {

class GameRun;

// The scene a run of the game starts on.
extern const char* const kFirstScene;

// Registers the game's scenes and templates on a fresh World and loads the first scene. Without
// a run, the gallery of every widget stands in for the game: the frame loop's, the driver's and
// the benchmark's own tests play on it.
void InstallGame(engine::World& world, GameRun* run);

}  // namespace app
