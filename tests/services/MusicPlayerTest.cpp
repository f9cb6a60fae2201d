// The in-game music player's rules and its record: the first record, the choice of a new track
// when rows are unticked, play and pause, next and previous, the settings switch, and records that
// were damaged or written by hand.
#include "services/MusicPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DataDir.h"
#include "platform/PrefStore.h"
#include "platform/TempFolder.h"

namespace {

using Track = MusicTrackId;
constexpr auto kOn = MusicPanelButtonState::on;
constexpr auto kOff = MusicPanelButtonState::off;

// The members depend on each other in the order they are declared: the data directory opens in the
// temporary folder, and the preferences are kept in that directory. Changing the order would use a
// member before it is constructed.
class MusicPlayerTest : public testing::Test {
  protected:
    platform::testing::TempFolder temp;
    platform::DataDir dir = *platform::DataDir::Open(temp.path());
    platform::PrefStore prefs{dir};

    // Reads the stored text, not the player's members, so a check on it shows that a change was
    // also saved.
    std::string Record() const { return prefs.GetString(MusicPlayer::MusicKey); }
    void Store(const std::string& record) { prefs.SetString(MusicPlayer::MusicKey, record); }
};

TEST_F(MusicPlayerTest, TheFirstRecordFollowsTheMusicSetting) {
    {
        // This player's scope ends before the preferences are cleared, so the second player below
        // starts with no other player on the same record.
        MusicPlayer player(prefs, true);
        EXPECT_EQ(player.PlayerState, MusicPlayerState::Play);
        EXPECT_EQ(
            Record(),
            R"({"PlayerState":"true", "CurrentTrack":"1", "Dreams":"0", "Serenity":"0", "Accordion":"0"})");
    }
    // Without this the next player would take up the record just written and not make a first one
    // from its own setting.
    prefs.Clear();
    MusicPlayer silent(prefs, false);
    EXPECT_EQ(silent.PlayerState, MusicPlayerState::Pause);
    EXPECT_EQ(silent.CurrentTrack, Track::Dreams);
    EXPECT_EQ(
        Record(),
        R"({"PlayerState":"false", "CurrentTrack":"1", "Dreams":"0", "Serenity":"0", "Accordion":"0"})");
}

TEST_F(MusicPlayerTest, UntickingTheCurrentTrackMovesOnAsTheRowsSay) {
    // Leaving an unticked track is not the same walk as the Next button. From Accordion it goes
    // back to Serenity, and to Dreams only when Serenity is unticked too, whereas Next goes from
    // Accordion round to Dreams.
    struct Case {
        std::vector<MusicPanelButtonState> before;  // Dreams, Serenity, Accordion
        Track current;
        MusicPlayerState state;
        Track untick;
        Track expected;
        bool reset;
    } cases[] = {
        {{kOn, kOn, kOn}, Track::Serenity, MusicPlayerState::Play, Track::Serenity, Track::Accordion, false},
        {{kOn, kOn, kOn}, Track::Accordion, MusicPlayerState::Play, Track::Accordion, Track::Serenity, false},
        {{kOn, kOn, kOn}, Track::Dreams, MusicPlayerState::Play, Track::Dreams, Track::Serenity, false},
        {{kOn, kOff, kOn}, Track::Accordion, MusicPlayerState::Play, Track::Accordion, Track::Dreams, false},
        // Unticking another row leaves the current one alone.
        {{kOn, kOn, kOn}, Track::Dreams, MusicPlayerState::Play, Track::Accordion, Track::Dreams, false},
        // A paused player starts the new track from its beginning.
        {{kOn, kOn, kOn}, Track::Serenity, MusicPlayerState::Pause, Track::Serenity, Track::Accordion, true},
    };
    for (const Case& c : cases) {
        prefs.Clear();
        MusicPlayer player(prefs, true);
        // The ticks are given in the order of kMusicTracks and written straight into the player,
        // which overrides whatever the constructor loaded.
        for (std::size_t i = 0; i < 3; ++i) player.ButtonStates[kMusicTracks[i]] = c.before[i];
        player.CurrentTrack = c.current;
        player.PlayerState = c.state;
        // Cleared by hand so that a true value afterwards can only have been set by Process.
        player.Reset = false;
        // The row changes first and Process follows without being told which row it was. It has to
        // work that out from the states, as the panel's rows leave it to do.
        player.ButtonStates[c.untick] = kOff;
        player.Process();
        EXPECT_EQ(player.CurrentTrack, c.expected)
            << MusicTrackName(c.current) << " unticking " << MusicTrackName(c.untick);
        // Moving to another track must neither start a paused player nor stop a playing one.
        EXPECT_EQ(player.PlayerState, c.state);
        EXPECT_EQ(player.Reset, c.reset);
    }
}

TEST_F(MusicPlayerTest, WithNoTrackTickedPlayWaitsUntilOneIs) {
    MusicPlayer player(prefs, true);
    // Rows go off one at a time while Dreams is current. The player moves to Serenity, then to
    // Accordion as the last one ticked, and then has nowhere to go, so it falls to None and
    // pauses.
    for (Track id : kMusicTracks) {
        player.ButtonStates[id] = kOff;
        player.Process();
    }
    EXPECT_EQ(player.CurrentTrack, Track::None);
    EXPECT_EQ(player.PlayerState, MusicPlayerState::Pause);
    // Neither button may leave the player in Play with no track to play.
    player.PlayPauseButtonClick();
    player.NextOrPreviousButtonClick(true);
    EXPECT_EQ(player.CurrentTrack, Track::None);
    EXPECT_EQ(player.PlayerState, MusicPlayerState::Pause);

    // Ticking a row gives the player a current track again but does not start it. The click below
    // switches between play and pause, so had Process started the music, that click would have
    // ended in Pause.
    player.ButtonStates[Track::Serenity] = kOn;
    player.Process();
    EXPECT_EQ(player.CurrentTrack, Track::Serenity);
    player.PlayPauseButtonClick();
    EXPECT_EQ(player.PlayerState, MusicPlayerState::Play);
    // Serenity, the only ticked row, is the one stored as "0".
    EXPECT_EQ(Record(),
              R"({"PlayerState":"true", "CurrentTrack":"2", "Dreams":"1", "Serenity":"0", "Accordion":"1"})");
}

TEST_F(MusicPlayerTest, NextAndPreviousWalkTheTickedTracksRound) {
    // The walk goes round at both ends and skips unticked rows: with Serenity off, Next from
    // Dreams gives Accordion. With a single ticked track both directions come back to that track.
    struct Case {
        std::vector<MusicPanelButtonState> ticks;
        Track current;
        bool next;
        Track expected;
    } cases[] = {
        {{kOn, kOn, kOn}, Track::Accordion, true, Track::Dreams},
        {{kOn, kOn, kOn}, Track::Dreams, false, Track::Accordion},
        {{kOn, kOn, kOn}, Track::Dreams, true, Track::Serenity},
        {{kOn, kOff, kOn}, Track::Dreams, true, Track::Accordion},
        {{kOff, kOn, kOff}, Track::Serenity, true, Track::Serenity},
        {{kOff, kOn, kOff}, Track::Serenity, false, Track::Serenity},
    };
    for (const Case& c : cases) {
        prefs.Clear();
        MusicPlayer player(prefs, true);
        // The states are set without a call to Process, so the button's own method has to read
        // them as they are at the click.
        for (std::size_t i = 0; i < 3; ++i) player.ButtonStates[kMusicTracks[i]] = c.ticks[i];
        player.CurrentTrack = c.current;
        player.NextOrPreviousButtonClick(c.next);
        EXPECT_EQ(player.CurrentTrack, c.expected)
            << MusicTrackName(c.current) << (c.next ? " next" : " previous");
        EXPECT_FALSE(player.Reset) << "a playing player plays the new track at once";
    }
    // The last case's record says Play, so it is cleared to let the new player start paused from
    // its setting.
    prefs.Clear();
    MusicPlayer paused(prefs, false);
    paused.NextOrPreviousButtonClick(true);
    EXPECT_TRUE(paused.Reset) << "while paused the next play starts the new track from its beginning";
}

TEST_F(MusicPlayerTest, TheSettingsSwitchBringsTheStoredPlayerInLine) {
    // The "musicSwitch" flag decides which side wins when the player is made. At 1 the music
    // setting overrules the stored state, and a record without a current track gets a ticked one:
    // in the second case only Accordion is ticked, so it becomes current. At 0 the record keeps
    // its Pause even though the music is on.
    struct Case {
        const char* record;
        bool musicOn;
        int switched;
        MusicPlayerState expected;
        Track current;
    } cases[] = {
        {R"({"PlayerState":"false", "CurrentTrack":"2", "Dreams":"0", "Serenity":"0", "Accordion":"0"})",
         true, 1, MusicPlayerState::Play, Track::Serenity},
        {R"({"PlayerState":"false", "CurrentTrack":"0", "Dreams":"1", "Serenity":"1", "Accordion":"0"})",
         true, 1, MusicPlayerState::Play, Track::Accordion},
        {R"({"PlayerState":"true", "CurrentTrack":"3", "Dreams":"0", "Serenity":"0", "Accordion":"0"})",
         false, 1, MusicPlayerState::Pause, Track::Accordion},
        // Without the switch the stored player stands as it is.
        {R"({"PlayerState":"false", "CurrentTrack":"2", "Dreams":"0", "Serenity":"0", "Accordion":"0"})",
         true, 0, MusicPlayerState::Pause, Track::Serenity},
    };
    for (const Case& c : cases) {
        // Each case overwrites both stored values, so nothing carries over from the one before and
        // no clearing is needed.
        Store(c.record);
        prefs.SetInt("musicSwitch", c.switched);
        MusicPlayer player(prefs, c.musicOn);
        EXPECT_EQ(player.PlayerState, c.expected) << c.record;
        EXPECT_EQ(player.CurrentTrack, c.current) << c.record;
        // The flag is used up by the constructor, so the next player will not apply the same
        // switch again. The default of -1 tells a stored 0 from a key that was removed.
        EXPECT_EQ(prefs.GetInt("musicSwitch", -1), 0);
    }
}

TEST_F(MusicPlayerTest, RecordsThatCannotStandAreMadeSound) {
    // A row that the record does not mention counts as ticked, which is why the records with only
    // a state and a current track end up on Dreams. A number that matches no track, such as 9, is
    // treated like no track. The second damaged record is valid JSON but an array, so parsing
    // alone does not catch it.
    struct Case {
        const char* record;
        Track current;
        MusicPlayerState state;
    } cases[] = {
        // Damaged: a fresh player.
        {"{\"PlayerState\":", Track::Dreams, MusicPlayerState::Play},
        {"[1, 2]", Track::Dreams, MusicPlayerState::Play},
        // The current track unticked, or none at all while playing: the first ticked one.
        {R"({"PlayerState":"true", "CurrentTrack":"2", "Dreams":"1", "Serenity":"1", "Accordion":"0"})",
         Track::Accordion, MusicPlayerState::Play},
        {R"({"PlayerState":"true", "CurrentTrack":"0"})", Track::Dreams, MusicPlayerState::Play},
        {R"({"PlayerState":"true", "CurrentTrack":"9"})", Track::Dreams, MusicPlayerState::Play},
        // Nothing ticked: nothing current, nothing plays.
        {R"({"PlayerState":"true", "CurrentTrack":"1", "Dreams":"1", "Serenity":"1", "Accordion":"1"})",
         Track::None, MusicPlayerState::Pause},
    };
    for (const Case& c : cases) {
        Store(c.record);
        // The music setting is on here, so the fresh players made from damaged records come out in
        // Play. The flag is not set, so the setting does not touch the others.
        MusicPlayer player(prefs, true);
        EXPECT_EQ(player.CurrentTrack, c.current) << c.record;
        EXPECT_EQ(player.PlayerState, c.state) << c.record;
    }
}

}  // namespace
