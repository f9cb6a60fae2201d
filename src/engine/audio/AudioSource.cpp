/*
 * Keeps one sound's state and position on the World's clock and mirrors each change to a mixer
 * voice when there is one. play() resets the position and starts a voice, update() moves the
 * position on and decides when the clip ends, and every way back to Stopped goes through stop().
 * The mixer is fetched in awake(), and each call to it is guarded, so the state runs the same
 * without one.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::awake() {
    if (AudioSystem* system = AudioSystem::of(world())) mixer_ = system->mixer();
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    // NaN would pass through clamp, so it becomes 0; infinity becomes 0 too, not 1.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (mixer_ && voice_) mixer_->SetVolume(voice_, volume_);
}

double AudioSource::length() const {
    return clip_ ? clip_->Seconds() : 0.0;
}

void AudioSource::play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    // Ended first because startVoice() overwrites voice_: a looping voice whose handle was lost
    // would sound on with nothing to stop it.
    endVoice();
    state_ = VoiceState::Playing;
    position_ = 0;
    startFrame_ = world().time().frameCount;
    startVoice();
}

void AudioSource::pause() {
    if (state_ != VoiceState::Playing) return;
    state_ = VoiceState::Paused;
    if (mixer_ && voice_) mixer_->Pause(voice_);
}

void AudioSource::unpause() {
    if (state_ != VoiceState::Paused) return;
    state_ = VoiceState::Playing;
    if (mixer_ && voice_) mixer_->Resume(voice_);
}

void AudioSource::stop() {
    endVoice();
    state_ = VoiceState::Stopped;
    position_ = 0;
}

void AudioSource::startVoice() {
    if (mixer_) voice_ = mixer_->Play(clip_, volume_, loop_);
}

void AudioSource::endVoice() {
    if (mixer_ && voice_) mixer_->Stop(voice_);
    voice_ = {};
}

void AudioSource::update() {
    if (state_ != VoiceState::Playing || world().app().isPaused()) return;
    const Time& t = world().time();
    if (t.frameCount == startFrame_) return;
    position_ += t.unscaledDeltaTime;
    const double len = length();
    if (position_ < len) return;
    // A clip of zero length ends even when looping, as fmod by 0 gives NaN.
    if (!loop_ || len <= 0) {
        stop();
        return;
    }
    // Keeps the overshoot: 2.1 s into a 2 s loop goes on from 0.1.
    position_ = std::fmod(position_, len);
    // Looping switched on after the voice began: the mixer let it end, so it starts again here.
    if (mixer_ && mixer_->State(voice_) == VoiceState::Stopped) startVoice();
}

void AudioSource::onDisable() {
    stop();
}

}  // namespace engine
