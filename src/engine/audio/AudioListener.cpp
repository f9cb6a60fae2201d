#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

// Listeners tell the audio system of themselves, so that it never searches the scene for one.
void AudioListener::onEnable() {
    if (AudioSystem* system = AudioSystem::of(world())) system->listen(this);
}

void AudioListener::onDisable() {
    if (AudioSystem* system = AudioSystem::of(world())) system->stopListening(this);
}

}  // namespace engine
