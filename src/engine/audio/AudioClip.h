#pragma once
// AudioClip is one decoded sound, held in the mixer's own sample format. Clips are shared: the
// mixer hands out shared pointers, every voice playing a clip holds one, and the clip goes with
// its last user. A clip may outlive the mixer that decoded it; it is then only memory.
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
  public:
    // Takes ownership of a chunk decoded by the mixer (Mixer::LoadClip makes clips).
    AudioClip(Mix_Chunk* chunk, double seconds, std::string name);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The clip's length in seconds.
    double Seconds() const { return seconds_; }
    // The file it came from, for the log.
    const std::string& Name() const { return name_; }
    Mix_Chunk* Chunk() const { return chunk_; }

  private:
    Mix_Chunk* chunk_;
    double seconds_;
    std::string name_;
};

}  // namespace engine
