#pragma once
// AudioSource: one sound of the scene (an effect, a music loop) with its clip, volume and loop. It
// keeps its own play position from the World's clock, so a silent run (no device, or no mixer at
// all) reports the same positions as one that is heard; the mixer only makes the sound. Time runs in
// real frame seconds: the game's time scale does not slow sound, and the background holds it.
//
// Stopped -> play() -> Playing <-> pause()/unpause() <-> Paused; stop(), the end of a clip that does
// not loop, a new clip, or the component being switched off go back to Stopped, position 0. The
// volume is a tween target (VolumeControl).
#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/core/Fadable.h"

namespace engine {

class AudioSource : public Component, public VolumeControl {
  public:
    // A new clip stops whatever was playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }

    float volume() const override { return volume_; }
    void setVolume(float volume) override;  // clamped to 0 .. 1
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    // From the start, also when already playing. Nothing without a clip or while switched off.
    void play();
    // Holds the position; nothing unless playing.
    void pause();
    // Goes on from where it was paused; nothing unless paused.
    void unpause();
    void stop();

    bool isPlaying() const { return state_ == VoiceState::Playing; }
    bool isPaused() const { return state_ == VoiceState::Paused; }
    // Seconds into the clip; 0 when stopped.
    double time() const { return position_; }
    // The clip's length in seconds; 0 without a clip.
    double length() const;

  protected:
    void awake() override;
    void update() override;
    void onDisable() override;

  private:
    void startVoice();
    void endVoice();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    VoiceState state_ = VoiceState::Stopped;
    double position_ = 0;
    // The frame play() was called in: that frame's time passed before the sound began.
    std::uint64_t startFrame_ = 0;
    Voice voice_;
    // The run's mixer, taken when the source awakes. It outlives every World (the frame loop owns
    // it), so a source that goes after the audio system still ends its voice.
    Mixer* mixer_ = nullptr;
};

}  // namespace engine
