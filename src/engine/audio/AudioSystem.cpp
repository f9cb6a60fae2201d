#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem* AudioSystem::of(World& world) {
    // Only the survivors' roots: the frame loop puts it there, and looking no further keeps this
    // cheap enough for every effect that starts.
    for (Object& root : world.persistentScene().roots())
        if (auto* system = root.getInChildren<AudioSystem>()) return system;
    return nullptr;
}

void AudioSystem::lateUpdate() {
    if (!mixer_) return;
    // Sources count their own time in update(); the voices follow the same frame seconds.
    mixer_->Update(world().time().unscaledDeltaTime);
    if (AudioListener* listener = listener_.get())
        mixer_->SetListenerPosition(listener->transform().worldPosition());
}

void AudioSystem::listen(AudioListener* listener) {
    listener_ = listener;
}

void AudioSystem::stopListening(const AudioListener* listener) {
    if (listener_.get() == listener) listener_.reset();
}

void AudioSystem::onPause(bool paused) {
    if (mixer_) mixer_->SetSuspended(paused);
}

void AudioSystem::onDestroy() {
    // The mixer outlives the run; the next run starts out of the background.
    if (mixer_) mixer_->SetSuspended(false);
}

}  // namespace engine
