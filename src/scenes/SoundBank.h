#pragma once
// The sound player's clips and their volumes: scene data of the first scene.
#include "engine/core/Component.h"

class KTResources;
class SoundFxManager;

namespace engine {
class Mixer;
}

namespace scenes {

// Loads the effects and the menu music from the built-in "sound/" resources at once, and leaves
// the puzzle's music to a LaterMusic on the sound player's object. Without a mixer (a silent run)
// the entries stay without clips and play nothing.
void LoadSoundBank(SoundFxManager& sounds, const KTResources& resources, engine::Mixer* mixer);

// The music only a puzzle plays (its loop and the music panel's two further loops) takes longer to
// decode than everything else the start does: it is loaded on the way to the first puzzle, under
// the transit screen's spinner, and not at all in a run that plays none.
class LaterMusic : public engine::Component {
  public:
    LaterMusic(const KTResources& resources, engine::Mixer& mixer) : resources_(resources), mixer_(mixer) {}

  protected:
    void update() override;

  private:
    const KTResources& resources_;
    engine::Mixer& mixer_;
};

}  // namespace scenes
