#pragma once
// Mixer plays clips on voices over SDL_mixer: each voice has its clip, volume, loop, pause and a
// play position, and any number of voices sound at once. Positions come from the game clock that
// the frame loop hands to Update, never from the device, so a run without sound reports the same
// positions as one with it. With no audio device the mixer opens SDL's silent dummy driver
// instead: clips still decode, have their lengths and pass their time, and nobody hears them.
//
// SDL_mixer is one per process, so one mixer is open at a time; a second one stays mute and
// loads nothing. Everything here runs on the main thread.
#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// A handle to one playing of a clip. It reads as stopped once the playing is over, and a new
// playing never takes an old handle's place.
struct Voice {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Voice&) const = default;
};

enum class VoiceState { Stopped, Playing, Paused };

class Mixer {
  public:
    // driver: the SDL audio driver to try first; empty for SDL's own choice (SDL_AUDIODRIVER).
    explicit Mixer(const std::string& driver = {});
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Whether anyone can hear it: a device is open and it is not the silent one.
    bool Audible() const;
    // The SDL driver in use; empty when there is none.
    const std::string& Driver() const { return driver_; }

    // Decodes a WAV or OGG file. A clip still in use elsewhere is shared rather than decoded
    // again. A missing or damaged file is logged and gives no clip.
    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file);

    // Starts a clip from its beginning. A looping clip wraps without a seam. No clip, no voice.
    Voice Play(const std::shared_ptr<AudioClip>& clip, float volume = 1, bool loop = false);
    // Ends the voice; its position reads 0 from then on.
    void Stop(Voice voice);
    // A paused voice keeps its position until it is resumed.
    void Pause(Voice voice);
    void Resume(Voice voice);
    // Volume from 0 to 1; fades call this every frame.
    void SetVolume(Voice voice, float volume);

    VoiceState State(Voice voice) const;
    float Volume(Voice voice) const;
    // Seconds into the clip; 0 once the voice is stopped.
    double Position(Voice voice) const;
    // The voice's clip length in seconds; 0 once the voice is stopped.
    double Length(Voice voice) const;
    // Voices that are playing or paused.
    int Voices() const { return static_cast<int>(voices_.size()); }

    // Moves every playing voice on by the game's frame time. A voice that is not looping ends
    // when it reaches its length; a looping one wraps.
    void Update(double seconds);

    // While the game is in the background: every voice holds, and each comes back as it was.
    void SetSuspended(bool suspended);
    bool Suspended() const { return suspended_; }

    // The listener's place in the scene, kept for whoever places sounds.
    void SetListenerPosition(glm::vec3 position) { listener_ = position; }
    glm::vec3 ListenerPosition() const { return listener_; }

  private:
    struct Playing {
        std::shared_ptr<AudioClip> clip;
        int channel = 0;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        double position = 0;
    };

    bool OpenDevice(const char* driver);
    int TakeChannel();
    void Release(std::map<std::uint64_t, Playing>::iterator it);
    const Playing* Find(Voice voice) const;

    bool owner_ = false;    // this mixer holds SDL_mixer
    bool open_ = false;     // a device is open, clips decode
    bool hintSet_ = false;  // the driver hint was set here and is reset on close
    std::string driver_;
    int frequency_ = 0;   // sample frames per second of the open device
    int frameBytes_ = 0;  // bytes of one sample frame in the device's format

    std::map<std::string, std::weak_ptr<AudioClip>> clips_;
    std::map<std::uint64_t, Playing> voices_;
    std::vector<bool> channelTaken_;
    std::uint64_t nextVoice_ = 1;
    bool suspended_ = false;
    glm::vec3 listener_{0, 0, 0};
};

}  // namespace engine
