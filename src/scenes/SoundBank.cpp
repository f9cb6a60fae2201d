/*
 * Fills the SoundFxManager's entries with a volume and a clip each, in two steps. LoadSoundBank
 * loads the effects and the menu music at once, then adds a LaterMusic to the manager's object.
 * That component checks on each update for one of two scenes, loads the remaining three pieces of
 * music through the same Load helper, and ends itself.
 */
#include "scenes/SoundBank.h"

#include <string>

#include "core/KTConstants.h"
#include "core/KTResources.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"
#include "platform/Log.h"
#include "services/SoundFxManager.h"

namespace scenes {

namespace {

// The click and the piece sounds sit under the music; the music stays in the background.
constexpr float kEffectVolume = 0.8f;
constexpr float kMusicVolume = 0.55f;

// The name must match a resource under "sound/". A missing one logs a warning and leaves the
// entry's clip as it was, and the loads after it still run.
void Load(SoundFxManager::SoundEntry& entry, const char* name, float volume, const KTResources& resources,
          engine::Mixer& mixer) {
    // Set before the lookup, so an entry without a clip still has its volume.
    entry.clipVolume = volume;
    auto path = resources.Path(std::string("sound/") + name);
    if (!path) {
        spdlog::warn("sounds: no built-in sound {}", name);
        return;
    }
    entry.clip = mixer.LoadClip(*path);
}

}  // namespace

void LoadSoundBank(SoundFxManager& s, const KTResources& resources, engine::Mixer* mixer) {
    // Without a mixer no LaterMusic is added either, which lets that class hold its mixer by
    // reference.
    if (!mixer) return;
    engine::Mixer& m = *mixer;
    Load(s.generalButton, "generalButton", kEffectVolume, resources, m);
    Load(s.inGameSFX.move_pieces_in_UI_loop_short, "move_pieces_in_UI_loop_short", kEffectVolume, resources,
         m);
    Load(s.inGameSFX.move_pieces_in_UI_loop_long, "move_pieces_in_UI_loop_long", kEffectVolume, resources, m);
    Load(s.inGameSFX.new_background_slides_in, "new_background_slides_in", kEffectVolume, resources, m);
    Load(s.inGameSFX.place_matching_puzzle_piece, "place_matching_puzzle_piece", kEffectVolume, resources, m);
    Load(s.inGameSFX.puzzle_pieces_movement, "puzzle_pieces_movement", kEffectVolume, resources, m);
    Load(s.inGameSFX.view_puzzle, "view_puzzle", kEffectVolume, resources, m);
    Load(s.inGameSFX.placement_piece, "placement_piece", kEffectVolume, resources, m);
    Load(s.inGameSFX.drag_piece_in, "drag_piece_in", kEffectVolume, resources, m);
    Load(s.inGameSFX.drag_piece_out, "drag_piece_out", kEffectVolume, resources, m);
    Load(s.menu_music_loop, "menu_music_loop", kMusicVolume, resources, m);
    Load(s.puzzle_completion1, "puzzle_completion1", kEffectVolume, resources, m);
    Load(s.puzzle_completion2, "puzzle_completion2", kEffectVolume, resources, m);
    Load(s.puzzle_completion3, "puzzle_completion3", kEffectVolume, resources, m);
    Load(s.puzzle_completion4, "puzzle_completion4", kEffectVolume, resources, m);
    Load(s.select_background, "select_background", kEffectVolume, resources, m);
    Load(s.start_screen_buttons, "start_screen_buttons", kEffectVolume, resources, m);
    Load(s.category_click, "category_click", kEffectVolume, resources, m);
    // LaterMusic keeps references to the resources and the mixer, so both must outlive it.
    s.object().add<LaterMusic>(resources, m);
}

void LaterMusic::update() {
    engine::World& w = world();
    // Either scene is enough, so the music also loads when a puzzle scene is there without the
    // empty one.
    if (!w.findScene(KTConstants::EMPTY_SCENE) && !w.findScene(KTConstants::PUZZLE_SCENE)) return;
    if (auto* s = object().get<SoundFxManager>()) {
        Load(s->inGame_music_loop, "inGame_music_loop", kMusicVolume, resources_, mixer_);
        Load(s->m3, "m3", kMusicVolume, resources_, mixer_);
        Load(s->m6, "m6", kMusicVolume, resources_, mixer_);
    }
    // Ends the checks even when no manager was found, so the loads run at most once.
    destroy();
}

}  // namespace scenes
