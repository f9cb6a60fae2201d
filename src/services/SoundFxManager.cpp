/*
 * Plays each sound from a new world object with its own AudioSource, placed where the listener is.
 * An effect's object is destroyed by a routine after the clip's length; music loops and stays
 * until something removes it. Switches and volumes are read from the game settings once, when the
 * sound starts.
 */
#include "services/SoundFxManager.h"

#include "core/GameDirector.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {

// Null when the run has no GameDirector; both play methods then stay silent.
const GameSettings* Settings(engine::World& world) {
    GameDirector* hub = GameDirector::Instance(world);
    return hub ? &hub->gameSettings : nullptr;
}

}  // namespace

engine::Object& SoundFxManager::MakeSoundObject(const char* name) {
    engine::Object& sound = world().createObject(name);
    if (auto* listener = world().findObjectOfType<engine::AudioListener>()) {
        // The position is taken once; the object does not follow the listener afterwards.
        sound.transform().setWorldPosition(listener->transform().worldPosition());
    }
    return sound;
}

void SoundFxManager::PlaySound(const SoundEntry& entry) {
    const GameSettings* settings = Settings(world());
    if (!settings || !settings->sfxEnabled) return;
    engine::Object& sound = MakeSoundObject(kSoundObjectName);
    auto& source = sound.add<engine::AudioSource>();
    source.setClip(entry.clip);
    // The two volumes multiply: a setting of 0.5 and a clip volume of 0.8 give 0.4.
    source.setVolume(settings->sfxVolume * entry.clipVolume);
    source.setLoop(false);
    source.play();
    float length = entry.clip ? static_cast<float>(entry.clip->Seconds()) : 0.0f;
    // The routine gets a handle, not a reference, because the object may be gone before the wait
    // is over.
    startRoutine(&SoundFxManager::RemoveWhenPlayed, sound.handle(), length);
}

engine::Routine SoundFxManager::RemoveWhenPlayed(engine::Handle<engine::Object> sound, float length) {
    co_await seconds(length);
    if (engine::Object* played = sound.get()) played->destroy();
}

engine::Object* SoundFxManager::PlayMusic(const SoundEntry& entry, bool delPrevious) {
    const GameSettings* settings = Settings(world());
    // This comes before the removal below, so with music off an earlier music object is left in
    // place.
    if (!settings || !settings->musicEnabled) return nullptr;
    if (delPrevious) {
        if (engine::Scene* scene = world().activeScene()) {
            for (engine::Object& root : scene->roots()) {
                // Found by name among the active scene's roots, not through musicObject. It is
                // destroyed before the new object of the same name is made, and the walk ends
                // there, so at most one is removed.
                if (root.name() == kMusicObjectName && !root.destroying()) {
                    root.destroyImmediate();
                    break;
                }
            }
        }
    }
    engine::Object& music = MakeSoundObject(kMusicObjectName);
    musicObject = music.handle();
    auto& source = music.add<engine::AudioSource>();
    source.setClip(entry.clip);
    source.setLoop(true);
    source.setVolume(settings->musicVolume * entry.clipVolume);
    source.play();
    return &music;
}

void SoundFxManager::PlayMusicTest() {
    const SoundEntry* loops[kMusicTestLoops] = {&menu_music_loop, &inGame_music_loop, &m3, &m6};
    PlayMusic(*loops[currentTestMusic % kMusicTestLoops], true);
    // Moves on even when PlayMusic returned null, so a call with music off still uses up a turn.
    ++currentTestMusic;
}
