#pragma once
// SoundFxManager: every short sound effect of the game and the looping menu music. It sits on the
// hub's object for the whole run; other code reaches it through GameDirector::soundManager and
// calls one operation per game event. Each effect plays on a temporary "SoundObject" of its own,
// removed once its clip has played; the menu music plays on one "MusicObject" at the top of the
// scene, which other code finds by that name to fade or remove it. Neither survives a scene load.
// The hub's GameSettings are read at every call.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioClip;
class Object;
}  // namespace engine

class SoundFxManager : public engine::Component {
  public:
    static constexpr const char* kSoundObjectName = "SoundObject";
    static constexpr const char* kMusicObjectName = "MusicObject";
    static constexpr int kMusicTestLoops = 4;

    struct SoundEntry {
        std::shared_ptr<engine::AudioClip> clip;
        float clipVolume = 1;  // times the global effect or music volume
    };

    struct InGameSFX {
        SoundEntry move_pieces_in_UI_loop_short;
        SoundEntry move_pieces_in_UI_loop_long;
        SoundEntry new_background_slides_in;
        SoundEntry place_matching_puzzle_piece;
        SoundEntry puzzle_pieces_movement;
        SoundEntry view_puzzle;
        SoundEntry placement_piece;
        SoundEntry drag_piece_in;
        SoundEntry drag_piece_out;
    };

    SoundEntry generalButton;
    InGameSFX inGameSFX;
    SoundEntry menu_music_loop;
    SoundEntry inGame_music_loop;
    SoundEntry puzzle_completion1;
    SoundEntry puzzle_completion2;
    SoundEntry puzzle_completion3;
    SoundEntry puzzle_completion4;
    SoundEntry m3;
    SoundEntry m6;
    SoundEntry select_background;
    SoundEntry start_screen_buttons;
    SoundEntry category_click;
    // The music object made last.
    engine::Handle<engine::Object> musicObject;
    int currentTestMusic = 0;

    void PlayGeneralSound() { PlaySound(generalButton); }
    void PlayTogglePreviewWindow() { PlaySound(inGameSFX.view_puzzle); }
    void PlayDragPieceOut() { PlaySound(inGameSFX.drag_piece_out); }
    void PlayDragPieceIn() { PlaySound(inGameSFX.drag_piece_in); }
    void PlayDrawBackShort() { PlaySound(inGameSFX.move_pieces_in_UI_loop_short); }
    void PlayDrawBackLong() { PlaySound(inGameSFX.move_pieces_in_UI_loop_long); }
    void PlayPuzzlePieceMovement() { PlaySound(inGameSFX.puzzle_pieces_movement); }
    void PlayMatchingPuzzlePiece() { PlaySound(inGameSFX.place_matching_puzzle_piece); }
    void PlayPuzzleCompletion1() { PlaySound(puzzle_completion1); }
    void PlayPuzzleCompletion2() { PlaySound(puzzle_completion2); }
    void PlayPuzzleCompletion3() { PlaySound(puzzle_completion3); }
    void PlayPuzzleCompletion4() { PlaySound(puzzle_completion4); }
    void PlayNewBackgroundSlides() { PlaySound(inGameSFX.new_background_slides_in); }
    void PlayPlacementPiece() { PlaySound(inGameSFX.placement_piece); }
    void PlaySelectBackground() { PlaySound(select_background); }
    void PlayCategoryClick() { PlaySound(category_click); }
    void PlayStartScreenButtons() { PlaySound(start_screen_buttons); }

    // Adds a music object even when one exists: the menu scene's own went with the last scene,
    // and the settings switch destroys it by name.
    void PlayMenuMusic() { PlayMusic(menu_music_loop, false); }
    void PlayIngameMusic() { PlayMusic(inGame_music_loop, false); }
    // The next of the four music loops in turn, replacing what plays.
    void PlayMusicTest();

    // The common effect player: nothing while effects are off.
    void PlaySound(const SoundEntry& entry);
    // The common music player: nothing while music is off; delPrevious removes the music object
    // there is first.
    engine::Object* PlayMusic(const SoundEntry& entry, bool delPrevious);

  private:
    engine::Routine RemoveWhenPlayed(engine::Handle<engine::Object> sound, float seconds);
    engine::Object& MakeSoundObject(const char* name);
};
