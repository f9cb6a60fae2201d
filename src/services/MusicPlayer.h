#pragma once
// MusicPlayer: the in-game music panel's state and its rules, with no sound in it. Three tracks,
// each ticked or not; the current track plays or waits; the record lives in the preference store
// under "MusicPlayer" and is rewritten whole after every change made through the panel. The panel
// (MusicPanelController) turns the changes into what its sound source does.
//
// Invariant kept by every operation, also on reading a record written by hand: CurrentTrack is
// None or a ticked track.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class PrefStore;
}

enum class MusicTrackId { None = 0, Dreams = 1, Serenity = 2, Accordion = 3 };
enum class MusicPanelButtonState { on = 0, off = 1 };
enum class MusicPlayerState { Play = 0, Pause = 1 };

// The three tracks in id order, and their names as the record and the clips carry them.
inline constexpr MusicTrackId kMusicTracks[] = {MusicTrackId::Dreams, MusicTrackId::Serenity,
                                                MusicTrackId::Accordion};
std::string_view MusicTrackName(MusicTrackId id);

class MusicPlayer {
  public:
    static constexpr std::string_view MusicKey = "MusicPlayer";

    // Loads the record, or makes one (every track ticked, Dreams current, playing when the music
    // setting is on) and stores it at once. A record the settings screen flagged through
    // "musicSwitch" is brought in line with the setting; the flag is cleared. `prefs` must outlive
    // the player.
    MusicPlayer(platform::PrefStore& prefs, bool isRunning);

    // A row's check state changed (ButtonStates already holds it): a new current track where the
    // old one is no longer ticked, and a pause when none is ticked at all.
    void Process();
    void PlayPauseButtonClick();
    void NextOrPreviousButtonClick(bool next);

    // The ticked tracks, in id order.
    std::vector<MusicTrackId> GetCheckedTracks() const;

    // The record as stored: {"PlayerState", "CurrentTrack", "Dreams", "Serenity", "Accordion"},
    // every value as text.
    std::string ToJsonText() const;
    void SaveJSON();
    // Reads the stored record; a record that cannot be read counts as missing (false).
    bool ReadJSON();

    MusicPlayerState PlayerState = MusicPlayerState::Pause;
    std::map<MusicTrackId, MusicPanelButtonState> ButtonStates;
    MusicTrackId CurrentTrack = MusicTrackId::None;
    // The current track starts from its beginning at the next play.
    bool Reset = false;

  private:
    void ChooseNewCurrentTrack();
    void KeepCurrentTicked();
    bool IsTicked(MusicTrackId id) const;

    platform::PrefStore& prefs_;
};
