/*
 * Plays clips through SDL_mixer while keeping its own record of every voice. Play() takes a
 * channel, files the voice in voices_ under a fresh id and starts the chunk; later calls look the
 * voice up by that id and do nothing, or report zero or Stopped, when it has gone. Update() alone
 * moves positions on and ends voices, whatever the device is doing. A voice's own pause and the
 * suspension of the whole mixer are separate flags, and a channel runs only when neither holds it.
 */
#include "engine/audio/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// Samples per device buffer: short enough that a click sounds with the tap that made it.
constexpr int kBufferSamples = 1024;
// Mixing channels to start with; more are added when every one holds a voice.
constexpr int kFirstChannels = 16;
// SDL's driver that plays into nothing, for a machine with no sound.
constexpr const char* kSilentDriver = "dummy";

// SDL_mixer is one per process: only one mixer may hold it.
bool mixerTaken = false;

}  // namespace

Mixer::Mixer(const std::string& driver) {
    if (mixerTaken) {
        spdlog::error("audio: a second mixer was opened while one is open; it stays mute");
        return;
    }
    // Claimed before any device opens, so a mixer that fails to open one still holds SDL_mixer
    // until it is destroyed. A mixer turned away above keeps owner_ false, and its destructor then
    // leaves the first one's device alone.
    owner_ = mixerTaken = true;

    // Mix_Init returns the decoders that are ready. Lacking OGG is no reason to give up, as WAV
    // files need no extra decoder.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        spdlog::warn("audio: no OGG decoder: {}", Mix_GetError());
    }
    if (!OpenDevice(driver.empty() ? nullptr : driver.c_str())) {
        spdlog::warn("audio: no sound device; the game plays silently");
        if (!OpenDevice(kSilentDriver)) {
            spdlog::error("audio: not even the silent driver opens; no sound will load");
            return;
        }
    }
    open_ = true;
    // The driver name can be null, and a std::string must not be built from a null pointer.
    driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    Uint16 format = 0;
    int channels = 0;
    // The device may not have the format that was asked for, so the real one is read back; clip
    // lengths depend on it. With 16-bit stereo samples a frame is 16 / 8 * 2 = 4 bytes.
    Mix_QuerySpec(&frequency_, &format, &channels);
    frameBytes_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    channelTaken_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), false);
    spdlog::info("audio: {} at {} Hz", driver_, frequency_);
}

bool Mixer::OpenDevice(const char* driver) {
    if (driver) {
        // Override priority makes the hint win over an SDL_AUDIODRIVER set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
        hintSet_ = true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("audio: driver {} does not start: {}", driver ? driver : "(default)", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferSamples) != 0) {
        spdlog::warn("audio: driver {} opens no device: {}", driver ? driver : "(default)", Mix_GetError());
        // SDL picks its driver when the audio subsystem starts, so a failed try must shut it down
        // again, or the next try would stay with the same driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Channels are halted and the voices' shares of their clips dropped before the device closes, so a
// clip used by nobody else is freed while SDL_mixer is still open. The claim on SDL_mixer is given
// up last, after which a new Mixer can open.
Mixer::~Mixer() {
    if (!owner_) return;
    if (open_) {
        Mix_HaltChannel(-1);
        voices_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Mix_Quit();
    if (hintSet_) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    mixerTaken = false;
}

bool Mixer::Audible() const {
    return open_ && driver_ != kSilentDriver;
}

std::shared_ptr<AudioClip> Mixer::LoadClip(const std::filesystem::path& file) {
    const std::string name = file.lexically_normal().string();
    // Dropping dead entries first keeps the map small and means that an entry found below still
    // has a live clip, so lock() does not give null.
    std::erase_if(clips_, [](const auto& entry) { return entry.second.expired(); });
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.lock();
    if (!open_) {
        spdlog::error("audio: cannot load {}: no sound can be decoded", name);
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(name.c_str());
    if (!chunk) {
        spdlog::error("audio: cannot load {}: {}", name, Mix_GetError());
        return nullptr;
    }
    // alen counts bytes already converted to the device's format: 176400 bytes at 4 bytes a frame
    // and 44100 Hz make 1 second.
    const double seconds = static_cast<double>(chunk->alen) / frameBytes_ / frequency_;
    auto clip = std::make_shared<AudioClip>(chunk, seconds, name);
    clips_[name] = clip;
    return clip;
}

Voice Mixer::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip || !open_) return {};
    Playing playing;
    playing.clip = clip;
    playing.channel = TakeChannel();
    playing.loop = loop;
    // Ids only count up from 1; 0 is the empty handle.
    const Voice voice{nextVoice_++};
    auto it = voices_.emplace(voice.id, std::move(playing)).first;
    // SetVolume() finds the voice in voices_, so it comes after the emplace. It comes before the
    // channel starts because a channel keeps the volume of its last voice.
    SetVolume(voice, volume);
    // A channel that does not start is logged and the voice runs on in silence, so that its
    // position stays what it would have been.
    if (Mix_PlayChannel(it->second.channel, clip->Chunk(), loop ? -1 : 0) < 0) {
        spdlog::warn("audio: cannot play {}: {}", clip->Name(), Mix_GetError());
    } else if (suspended_) {
        // The pause that began the suspension came before this channel started, so the new voice
        // has to be held by itself.
        Mix_Pause(it->second.channel);
    }
    return voice;
}

// Returns the lowest free channel, already marked as taken; Release() gives it back. When all are
// in use the number doubles, 16 to 32 for instance, and max() keeps an empty list from doubling to
// 0.
int Mixer::TakeChannel() {
    auto free = std::find(channelTaken_.begin(), channelTaken_.end(), false);
    if (free == channelTaken_.end()) {
        const int more = std::max(kFirstChannels, static_cast<int>(channelTaken_.size()) * 2);
        channelTaken_.resize(static_cast<size_t>(Mix_AllocateChannels(more)), false);
        free = std::find(channelTaken_.begin(), channelTaken_.end(), false);
    }
    *free = true;
    return static_cast<int>(free - channelTaken_.begin());
}

// Only forgets the voice and does not silence its channel: Stop() halts it first, while Update()
// lets it ring out. The iterator is invalid afterwards.
void Mixer::Release(std::map<std::uint64_t, Playing>::iterator it) {
    channelTaken_[static_cast<size_t>(it->second.channel)] = false;
    voices_.erase(it);
}

const Mixer::Playing* Mixer::Find(Voice voice) const {
    auto it = voices_.find(voice.id);
    return it == voices_.end() ? nullptr : &it->second;
}

void Mixer::Stop(Voice voice) {
    auto it = voices_.find(voice.id);
    if (it == voices_.end()) return;
    Mix_HaltChannel(it->second.channel);
    Release(it);
}

void Mixer::Pause(Voice voice) {
    auto it = voices_.find(voice.id);
    if (it == voices_.end() || it->second.paused) return;
    it->second.paused = true;
    Mix_Pause(it->second.channel);
}

void Mixer::Resume(Voice voice) {
    auto it = voices_.find(voice.id);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    // During a suspension only the flag changes; SetSuspended(false) then starts the channel with
    // the others.
    if (!suspended_) Mix_Resume(it->second.channel);
}

void Mixer::SetVolume(Voice voice, float volume) {
    auto it = voices_.find(voice.id);
    if (it == voices_.end()) return;
    it->second.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    // Scales to SDL_mixer's whole steps: 0.5 of 128 gives 64.
    Mix_Volume(it->second.channel, static_cast<int>(std::lround(it->second.volume * MIX_MAX_VOLUME)));
}

VoiceState Mixer::State(Voice voice) const {
    const Playing* p = Find(voice);
    if (!p) return VoiceState::Stopped;
    return p->paused ? VoiceState::Paused : VoiceState::Playing;
}

float Mixer::Volume(Voice voice) const {
    const Playing* p = Find(voice);
    return p ? p->volume : 0.0f;
}

double Mixer::Position(Voice voice) const {
    const Playing* p = Find(voice);
    return p ? p->position : 0.0;
}

double Mixer::Length(Voice voice) const {
    const Playing* p = Find(voice);
    return p ? p->clip->Seconds() : 0.0;
}

void Mixer::Update(double seconds) {
    // Written as !(seconds > 0) so that NaN is turned away along with zero and negative time.
    if (suspended_ || !(seconds > 0) || !std::isfinite(seconds)) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Playing& p = it->second;
        if (p.paused) {
            ++it;
            continue;
        }
        const double length = p.clip->Seconds();
        p.position += seconds;
        if (p.position < length) {
            ++it;
        } else if (p.loop) {
            // The overshoot carries into the next round: 3.2 s in a 3 s clip becomes 0.2. A clip
            // of no length stays at 0, since fmod would give NaN.
            p.position = length > 0 ? std::fmod(p.position, length) : 0.0;
            ++it;
        } else {
            // The device may be a moment behind the clock: its channel is left to finish the
            // sound, and only a later voice on the same channel cuts what is left.
            auto done = it++;
            // The loop's iterator has already moved past this entry, so erasing it does not break
            // the walk.
            Release(done);
        }
    }
}

void Mixer::SetSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    if (!open_) return;
    if (suspended) {
        Mix_Pause(-1);
        return;
    }
    // Voices paused on their own stay paused; resuming all channels at once would wake them too.
    for (const auto& [id, p] : voices_) {
        if (!p.paused) Mix_Resume(p.channel);
    }
}

}  // namespace engine
