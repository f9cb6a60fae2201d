#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <utility>

namespace engine {

AudioClip::AudioClip(Mix_Chunk* chunk, double seconds, std::string name)
    : chunk_(chunk), seconds_(seconds), name_(std::move(name)) {}

// SDL_mixer stops any channel still playing the chunk before it frees it.
AudioClip::~AudioClip() {
    Mix_FreeChunk(chunk_);
}

}  // namespace engine
