/*
 * Turns taps and track ends into changes of the MusicPlayer, and those changes into calls on the
 * audio source. Each handler notes the player's state and track, lets the player change, notes
 * them again and has ProcessMusicState act on the difference. While a track plays, TrackEnd waits
 * for its length to be counted off and then goes through the same path as the next button. The
 * rows' own methods are here too, since they need the panel's full type.
 */
#include "services/MusicPanelController.h"

#include <cmath>

#include "core/GameDirector.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Text.h"
#include "platform/Log.h"
#include "services/MusicPanelButton.h"

// State is flipped before the call because the panel copies row.State into the player's
// ButtonStates.
void MusicPanelButton::Switch() {
    State = State == MusicPanelButtonState::on ? MusicPanelButtonState::off : MusicPanelButtonState::on;
    if (MusicPanelController* panel = musicPanelController.get()) panel->MusicPanelButtonClick(*this);
}

void MusicPanelButton::UpdateVisualState() {
    MusicPanelController* panel = musicPanelController.get();
    // The player is missing until the panel's awake has run, and stays missing without
    // preferences; the row then keeps its scene look.
    if (!panel || !panel->Player) return;
    auto it = panel->Player->ButtonStates.find(Id);
    if (it != panel->Player->ButtonStates.end()) State = it->second;
    // Asked for after State is refreshed, since GetButtonColor reads the row's State.
    const engine::Color color = panel->GetButtonColor(*this);
    if (engine::Graphic* check = CheckBoxCheck.get()) {
        check->setColor(color);
        check->setEnabled(State == MusicPanelButtonState::on);
    }
    if (engine::Graphic* box = CheckBoxBackground.get()) box->setColor(color);
    if (engine::Text* caption = Caption.get()) caption->setColor(color);
}

void MusicPanelController::awake() {
    MusicSource = engine::Handle<engine::AudioSource>(object().get<engine::AudioSource>());
    bool musicOn = false;
    GameDirector* hub = GameDirector::Instance(world());
    if (hub) {
        musicOn = hub->gameSettings.musicEnabled;
        if (!preferences) preferences = &hub->Preferences();
    }
    if (!preferences) {
        spdlog::error("music panel: no preferences to keep the player in; the panel stays silent");
        return;
    }
    Player.emplace(*preferences, musicOn);
    // From silence: a playing player starts its track from the beginning, a paused one waits.
    prevPlayerState = MusicPlayerState::Pause;
    prevTrack = MusicTrackId::None;
    TakeNew();
    ProcessMusicState();
    UpdatePlayButton();
}

void MusicPanelController::update() {
    // This also counts before any track plays, which does no harm to the end check: TrackEnd
    // starts by setting the count to zero.
    if (!isPaused) clipTimeInterval += world().time().deltaTime;
}

// Must run before the player is changed; afterwards the old state and track are gone and
// ProcessMusicState would see no step.
void MusicPanelController::TakePrevious() {
    prevPlayerState = Player->PlayerState;
    prevTrack = Player->CurrentTrack;
}

void MusicPanelController::TakeNew() {
    newPlayerState = Player->PlayerState;
    newTrack = Player->CurrentTrack;
}

void MusicPanelController::PlayPauseButtonClick() {
    if (!Player) return;
    TakePrevious();
    Player->PlayPauseButtonClick();
    UpdatePlayButton();
    UpdateButtons();
    TakeNew();
    ProcessMusicState();
}

void MusicPanelController::NextOrPreviousButtonClick(bool next) {
    if (!Player) return;
    TakePrevious();
    Player->NextOrPreviousButtonClick(next);
    // The play button is left alone here because the player's next and previous never change its
    // PlayerState.
    UpdateButtons();
    TakeNew();
    ProcessMusicState();
}

void MusicPanelController::MusicPanelButtonClick(MusicPanelButton& row) {
    if (!Player) return;
    TakePrevious();
    // Process reads the ticks from ButtonStates, so the row's new state has to be stored first.
    Player->ButtonStates[row.Id] = row.State;
    Player->Process();
    UpdatePlayButton();
    TakeNew();
    ProcessMusicState();
    UpdateButtons();
}

engine::Color MusicPanelController::GetButtonColor(const MusicPanelButton& row) const {
    if (Player && row.Id == Player->CurrentTrack) return CurrentOptionColor;
    return row.State == MusicPanelButtonState::off ? UnSelectedOptionColor : SelectedOptionColor;
}

void MusicPanelController::UpdateButtons() {
    for (const engine::Handle<MusicPanelButton>& row : Buttons)
        if (MusicPanelButton* button = row.get()) button->UpdateVisualState();
}

void MusicPanelController::UpdatePlayButton() {
    engine::Text* symbol = PlayButton.get();
    if (!symbol || !Player) return;
    symbol->setText(Player->PlayerState == MusicPlayerState::Play ? PauseImage : PlayImage);
}

void MusicPanelController::LoadCurrentClip() {
    engine::AudioSource* source = MusicSource.get();
    if (!source) return;
    // Track ids start at 1 and clips at 0, so Serenity (2) takes AudioClips[1]. None, or an id
    // beyond the list, sets an empty clip.
    const int track = static_cast<int>(Player->CurrentTrack);
    std::shared_ptr<engine::AudioClip> clip;
    if (track > 0 && static_cast<std::size_t>(track) <= AudioClips.size())
        clip = AudioClips[static_cast<std::size_t>(track - 1)];
    source->setClip(std::move(clip));
}

void MusicPanelController::ProcessMusicState() {
    engine::AudioSource* source = MusicSource.get();
    if (!source) return;
    // The order counts: the old checker ends before the source changes, and the new one starts
    // after the clip is loaded because it takes its length from the source.
    auto restart = [&](bool stopFirst) {
        StopTracker();
        if (stopFirst) source->stop();
        LoadCurrentClip();
        source->play();
        StartTracker();
    };
    const bool trackChanged = prevTrack != newTrack;
    if (prevPlayerState == MusicPlayerState::Pause && newPlayerState == MusicPlayerState::Play) {
        if (trackChanged) {
            restart(true);
        } else if (Player->Reset) {
            // The track was changed while paused, so by the time of this tap prevTrack already
            // equals newTrack. Reset is what tells that the held sound is the wrong one.
            restart(true);
            Player->Reset = false;
        } else if (isPaused) {
            // A checker started before the pause is still waiting with its count frozen, so it
            // goes on together with the sound.
            source->unpause();
        } else {
            // Reached when the panel woke with a paused record: the track is known, but nothing
            // has been played or held yet.
            restart(false);
        }
        isPaused = false;
    } else if (prevPlayerState == MusicPlayerState::Play && newPlayerState == MusicPlayerState::Pause) {
        source->pause();
        isPaused = true;
    } else if (prevPlayerState == MusicPlayerState::Play && newPlayerState == MusicPlayerState::Play) {
        if (trackChanged) {
            restart(true);
            return;
        }
        // The same track asked for again after it had played out: from its start.
        const double position = source->time();
        // Whole seconds are compared: 179.6 of 180.2 counts as the end, 179.4 does not. With a
        // single ticked track, next leads back to the same track and so to this check; ticking
        // another row mid-track also comes here and leaves the sound alone.
        const bool atEnd = std::nearbyint(position) == std::nearbyint(source->length());
        if (position == 0 || atEnd) restart(true);
    }
}

bool MusicPanelController::TrackerRunning() const {
    return tracker_ && isRoutineRunning(tracker_);
}

void MusicPanelController::StartTracker() {
    StopTracker();
    engine::AudioSource* source = MusicSource.get();
    // A track with no sound has no end to wait for; it would only skip on and on.
    if (!source || !source->clip() || source->length() <= 0) return;
    tracker_ = startRoutine(TrackEnd());
}

void MusicPanelController::StopTracker() {
    if (tracker_) stopRoutine(tracker_);
    tracker_ = {};
}

engine::Routine MusicPanelController::TrackEnd() {
    clipLength = MusicSource ? MusicSource->length() : 0;
    // update() adds to this count and the loop only looks at it, so holding the source also holds
    // back the end of the track.
    clipTimeInterval = 0;
    while (clipTimeInterval < clipLength) co_await seconds(kTrackerStepSeconds);
    // This checker is done: the next track's checker must not stop it from under itself.
    tracker_ = {};
    NextOrPreviousButtonClick(true);
}
