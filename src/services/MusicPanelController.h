#pragma once
// MusicPanelController: the in-game music panel. It owns the MusicPlayer, plays the current track
// on its own sound source, moves to the next ticked track when a track has played out, and
// colours the three rows and the play/pause button. It sits on the puzzle scene's "MusicObject",
// which stays active for the whole puzzle (the panel's rows are shown and hidden apart from it), so
// the music starts with the puzzle and the win fades it by that name.
//
// Each change is a step from the player's state and track before it to those after it; the
// source follows that step (ProcessMusicState). Exactly one end-of-track checker runs while a
// track plays; it counts the track's own play time, frozen while the player is paused.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "services/MusicPlayer.h"

namespace engine {
class AudioClip;
class AudioSource;
class Text;
}  // namespace engine
namespace platform {
class PrefStore;
}

class MusicPanelButton;

class MusicPanelController : public engine::Component {
  public:
    // How often the end-of-track checker looks, in game seconds.
    static constexpr float kTrackerStepSeconds = 0.01f;

    // --- Scene data. ---
    engine::Color SelectedOptionColor;
    engine::Color UnSelectedOptionColor;
    engine::Color CurrentOptionColor;
    // The three tracks' clips in id order; a missing clip plays nothing.
    std::vector<std::shared_ptr<engine::AudioClip>> AudioClips;
    std::vector<engine::Handle<MusicPanelButton>> Buttons;
    // The play/pause button's symbol, and the symbols it shows while paused and while playing.
    engine::Handle<engine::Text> PlayButton;
    std::string PlayImage;
    std::string PauseImage;
    // The record's store; the hub's preferences when none is given.
    platform::PrefStore* preferences = nullptr;

    // --- Made when the panel is created. ---
    std::optional<MusicPlayer> Player;
    engine::Handle<engine::AudioSource> MusicSource;

    // The panel's buttons.
    void PlayPauseButtonClick();
    void NextOrPreviousButtonClick(bool next);
    void NextButtonClick() { NextOrPreviousButtonClick(true); }
    void PreviousButtonClick() { NextOrPreviousButtonClick(false); }
    // A row's check state flipped (MusicPanelButton::Switch).
    void MusicPanelButtonClick(MusicPanelButton& row);

    engine::Color GetButtonColor(const MusicPanelButton& row) const;
    void UpdateButtons();
    void UpdatePlayButton();

    // Seconds of the current track counted so far, and whether the source is held.
    double PlayTimeCounted() const { return clipTimeInterval; }
    bool IsPaused() const { return isPaused; }
    bool TrackerRunning() const;

  protected:
    void awake() override;
    void update() override;

  private:
    void TakePrevious();
    void TakeNew();
    void ProcessMusicState();
    void LoadCurrentClip();
    void StartTracker();
    void StopTracker();
    engine::Routine TrackEnd();

    MusicPlayerState prevPlayerState = MusicPlayerState::Pause;
    MusicTrackId prevTrack = MusicTrackId::None;
    MusicPlayerState newPlayerState = MusicPlayerState::Pause;
    MusicTrackId newTrack = MusicTrackId::None;
    bool isPaused = false;
    double clipTimeInterval = 0;
    double clipLength = 0;
    engine::RoutineId tracker_;
};
