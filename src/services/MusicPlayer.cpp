/*
 * Decides which track is current and whether it plays, and keeps that as JSON text in the
 * preferences. The constructor restores the record or makes a fresh one; after that each button
 * operation changes the fields and ends in SaveJSON. Reset is raised here for the panel, which
 * lowers it when it restarts the track. The choice of a track goes through GetCheckedTracks, whose
 * id order decides what first and next mean.
 */
#include "services/MusicPlayer.h"

#include <algorithm>

#include "core/KTConstants.h"
#include "platform/Json.h"
#include "platform/JsonWriter.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

namespace {

constexpr std::string_view kPlayerStateKey = "PlayerState";
constexpr std::string_view kCurrentTrackKey = "CurrentTrack";
// The settings screen sets this when the music switch changed since the panel last looked.
constexpr int kMusicSwitched = 1;

}  // namespace

// The names are also the record's keys for the ticks, so a changed name would no longer find the
// tick stored under the old one.
std::string_view MusicTrackName(MusicTrackId id) {
    switch (id) {
        case MusicTrackId::Dreams:
            return "Dreams";
        case MusicTrackId::Serenity:
            return "Serenity";
        case MusicTrackId::Accordion:
            return "Accordion";
        case MusicTrackId::None:
            break;
    }
    return "None";
}

MusicPlayer::MusicPlayer(platform::PrefStore& prefs, bool isRunning) : prefs_(prefs) {
    // Set before reading, so a record that fails to parse leaves every track ticked: ReadJSON
    // touches the ticks only after the parse succeeded.
    for (MusicTrackId id : kMusicTracks) ButtonStates[id] = MusicPanelButtonState::on;
    if (!prefs_.Has(MusicKey) || !ReadJSON()) {
        CurrentTrack = MusicTrackId::Dreams;
        PlayerState = isRunning ? MusicPlayerState::Play : MusicPlayerState::Pause;
        SaveJSON();
        return;
    }
    const bool switched = prefs_.GetInt(KTConstants::MUSIC_SWITCH, 0) == kMusicSwitched;
    prefs_.SetInt(KTConstants::MUSIC_SWITCH, 0);
    // Without the flag the record wins over isRunning: a player paused in the panel stays paused
    // although the music setting is on.
    if (!switched) return;
    // The setting changed since the last puzzle: follow it. Saved with the next change.
    const std::vector<MusicTrackId> ticked = GetCheckedTracks();
    if (isRunning && PlayerState == MusicPlayerState::Pause) {
        // With nothing ticked there is no track to play, so the player stays paused.
        if (ticked.empty()) return;
        if (CurrentTrack == MusicTrackId::None) CurrentTrack = ticked.front();
        PlayerState = MusicPlayerState::Play;
    } else if (!isRunning && PlayerState == MusicPlayerState::Play) {
        PlayerState = MusicPlayerState::Pause;
        if (CurrentTrack == MusicTrackId::None && !ticked.empty()) CurrentTrack = ticked.front();
    }
}

bool MusicPlayer::IsTicked(MusicTrackId id) const {
    // A track with no entry counts as unticked.
    auto it = ButtonStates.find(id);
    return it != ButtonStates.end() && it->second == MusicPanelButtonState::on;
}

std::vector<MusicTrackId> MusicPlayer::GetCheckedTracks() const {
    std::vector<MusicTrackId> ticked;
    for (MusicTrackId id : kMusicTracks)
        if (IsTicked(id)) ticked.push_back(id);
    return ticked;
}

// Called when the current track is None or has just lost its tick, so the result always differs
// from an unticked current track. It sets the track alone; play state, Reset and saving are left
// to Process.
void MusicPlayer::ChooseNewCurrentTrack() {
    const std::vector<MusicTrackId> ticked = GetCheckedTracks();
    if (ticked.empty()) {
        CurrentTrack = MusicTrackId::None;
        return;
    }
    // Moving on from the track that was current: the one after it when the first ticked track
    // lies before it.
    const bool pastFirst = static_cast<int>(ticked.front()) < static_cast<int>(CurrentTrack);
    // Serenity (2) unticked with Dreams and Accordion ticked: 1 < 2, so ticked[1], Accordion.
    // Dreams (1) unticked with the other two ticked: 2 < 1 fails, so the first, Serenity. From
    // None (0) it is the first ticked track.
    CurrentTrack = ticked.size() > 1 && pastFirst ? ticked[1] : ticked.front();
}

// Restores the class invariant after a read. A paused record with no track is left as it is, while
// a playing one must have a track and gets the first ticked. Nothing is saved here, so the
// repaired state reaches the store with the next change.
void MusicPlayer::KeepCurrentTicked() {
    const std::vector<MusicTrackId> ticked = GetCheckedTracks();
    if (ticked.empty()) {
        CurrentTrack = MusicTrackId::None;
        PlayerState = MusicPlayerState::Pause;
        return;
    }
    const bool current = CurrentTrack != MusicTrackId::None && IsTicked(CurrentTrack);
    if (!current && (CurrentTrack != MusicTrackId::None || PlayerState == MusicPlayerState::Play)) {
        CurrentTrack = ticked.front();
        Reset = true;
    }
}

void MusicPlayer::Process() {
    if (GetCheckedTracks().empty()) {
        CurrentTrack = MusicTrackId::None;
        PlayerState = MusicPlayerState::Pause;
        Reset = true;
    } else if (PlayerState == MusicPlayerState::Pause) {
        if (CurrentTrack == MusicTrackId::None || !IsTicked(CurrentTrack)) {
            ChooseNewCurrentTrack();
            // The panel compares tracks only across a single tap, so a change made while paused
            // would be lost by the time of play without this mark.
            Reset = true;
        }
    } else if (!IsTicked(CurrentTrack)) {
        // No Reset is needed while playing: the panel sees the track change in this same step and
        // restarts.
        ChooseNewCurrentTrack();
    }
    SaveJSON();
}

void MusicPlayer::PlayPauseButtonClick() {
    if (PlayerState == MusicPlayerState::Play) {
        PlayerState = MusicPlayerState::Pause;
    } else if (CurrentTrack != MusicTrackId::None) {
        PlayerState = MusicPlayerState::Play;
    } else if (const std::vector<MusicTrackId> ticked = GetCheckedTracks(); !ticked.empty()) {
        CurrentTrack = ticked.front();
        PlayerState = MusicPlayerState::Play;
    }
    // Reached also when nothing is ticked and no track is current; the state is then unchanged and
    // the same record is written again.
    SaveJSON();
}

void MusicPlayer::NextOrPreviousButtonClick(bool next) {
    const std::vector<MusicTrackId> ticked = GetCheckedTracks();
    if (!ticked.empty()) {
        auto at = std::find(ticked.begin(), ticked.end(), CurrentTrack);
        if (at == ticked.end()) {
            // With no current track, both directions start at the first ticked one.
            CurrentTrack = ticked.front();
        } else {
            const auto count = static_cast<std::ptrdiff_t>(ticked.size());
            std::ptrdiff_t p = at - ticked.begin();
            // Adding count keeps the previous step from going negative: from 0 of 3 it gives (0 +
            // 3 - 1) % 3 = 2, the last track, where -1 % 3 would stay -1.
            p = next ? (p + 1) % count : (p + count - 1) % count;
            CurrentTrack = ticked[static_cast<std::size_t>(p)];
        }
        if (PlayerState == MusicPlayerState::Pause) Reset = true;
    }
    SaveJSON();
}

std::string MusicPlayer::ToJsonText() const {
    platform::Json record = platform::Json::object();
    record[kPlayerStateKey] = PlayerState == MusicPlayerState::Play ? "true" : "false";
    record[kCurrentTrackKey] = std::to_string(static_cast<int>(CurrentTrack));
    // Each tick is stored as its enum number in text, and on is 0: a ticked track reads "0" and an
    // unticked one "1".
    for (MusicTrackId id : kMusicTracks)
        record[MusicTrackName(id)] = std::to_string(
            static_cast<int>(IsTicked(id) ? MusicPanelButtonState::on : MusicPanelButtonState::off));
    return platform::json::WriteSaved(record);
}

void MusicPlayer::SaveJSON() {
    const std::string text = ToJsonText();
    prefs_.SetString(MusicKey, text);
    spdlog::info("~~~ music player: {}", text);
}

bool MusicPlayer::ReadJSON() {
    const std::string text = prefs_.GetString(MusicKey);
    auto parsed = platform::json::Parse(text);
    if (!parsed || !parsed->is_object()) {
        spdlog::error("The stored music player \"{}\" cannot be read ({}); it starts afresh", text,
                      parsed ? "no object" : parsed.message());
        return false;
    }
    const platform::Json& record = *parsed;
    for (MusicTrackId id : kMusicTracks) {
        const int state = platform::json::Integer(record, MusicTrackName(id));
        // Only 1 means unticked; another number, such as 7, reads as ticked.
        ButtonStates[id] = state == static_cast<int>(MusicPanelButtonState::off) ? MusicPanelButtonState::off
                                                                                 : MusicPanelButtonState::on;
    }
    PlayerState =
        platform::json::Flag(record, kPlayerStateKey) ? MusicPlayerState::Play : MusicPlayerState::Pause;
    const int track = platform::json::Integer(record, kCurrentTrackKey);
    // Checked before the cast, so a stored 4 or -1 becomes None instead of an enum value with no
    // track behind it.
    const bool known =
        track >= static_cast<int>(MusicTrackId::None) && track <= static_cast<int>(MusicTrackId::Accordion);
    CurrentTrack = known ? static_cast<MusicTrackId>(track) : MusicTrackId::None;
    // Must come last, since it weighs the ticks, the play state and the track together.
    KeepCurrentTicked();
    return true;
}
