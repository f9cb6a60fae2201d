#pragma once
// The sound player's clips and their volumes: scene data of the first scene.
class KTResources;
class SoundFxManager;

namespace engine {
class Mixer;
}

namespace scenes {

// Loads every clip from the built-in "sound/" resources. Without a mixer (a silent run) the
// entries stay without clips and play nothing.
void LoadSoundBank(SoundFxManager& sounds, const KTResources& resources, engine::Mixer* mixer);

}  // namespace scenes
