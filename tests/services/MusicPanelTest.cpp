// The music panel on a real sound source: the music starts with the panel, pauses and resumes
// where it was, a track chosen while paused starts from its beginning, and a track that has played
// out gives way to the next one exactly once.
#include "services/MusicPanelController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameDirector.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/draw/Image.h"
#include "engine/draw/Text.h"
#include "services/MusicPanelButton.h"
#include "support/GameFixture.h"
#include "support/Wav.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameFixture;
using Track = MusicTrackId;

// A silent 16-bit mono WAV of the given length: the mixer decodes it like any effect.
fs::path WriteSilence(const fs::path& file, double seconds) {
    // The low rate keeps the files small: one second is 8000 samples of two bytes, or 16,000 bytes
    // of sound.
    constexpr std::uint32_t kRate = 8000;
    return testing_support::WriteMonoWav(file, seconds, kRate);
}

// Three colours that differ in every channel but alpha, so that a check mark's colour tells
// exactly which state the panel gave it.
constexpr engine::Color kCurrent{1, 1, 1, 255};
constexpr engine::Color kTicked{2, 2, 2, 255};
constexpr engine::Color kUnticked{3, 3, 3, 255};

class MusicPanelTest : public testing::Test {
  protected:
    void SetUp() override {
        for (Track id : kMusicTracks) {
            const std::string name(MusicTrackName(id));
            // The clips are gathered in the order of kMusicTracks, the same order in which
            // MakePanel builds the rows, so a track and its clip share an index. The file is named
            // after the track, which is what lets Playing name the track from its clip.
            clips.push_back(mixer.LoadClip(WriteSilence(game.folder / (name + ".wav"), kTrackSeconds)));
            ASSERT_TRUE(clips.back());
        }
        // The audio system is in the world before the hub and the panel, so it is there when the
        // first source is asked to play.
        engine::Object& engineObject = game.world().createObject("Engine");
        engineObject.dontDestroyOnLoad();
        engineObject.add<engine::AudioSystem>(&mixer);
        game.AddHub();
        game.Step();
    }

    // The panel as the puzzle scene makes it: the source first, then the panel, then its rows.
    MusicPanelController& MakePanel() {
        engine::Object& music = game.world().createObject("MusicObject");
        // The object stays inactive while its fields and rows are filled in. The panel should come
        // to life only at setActive(true) below, when the clips, images, colours and buttons it
        // works with are all in place.
        music.setActive(false);
        music.add<engine::AudioSource>();
        auto& panel = music.add<MusicPanelController>();
        panel.AudioClips = clips;
        panel.CurrentOptionColor = kCurrent;
        panel.SelectedOptionColor = kTicked;
        panel.UnSelectedOptionColor = kUnticked;
        panel.PlayImage = "play";
        panel.PauseImage = "pause";
        panel.PlayButton = engine::Handle<engine::Text>(&music.createChild("Play").add<engine::Text>());
        for (Track id : kMusicTracks) {
            engine::Object& row = music.createChild(std::string(MusicTrackName(id)));
            auto& button = row.add<MusicPanelButton>();
            button.Id = id;
            button.musicPanelController = engine::Handle<MusicPanelController>(&panel);
            button.Caption = engine::Handle<engine::Text>(&row.add<engine::Text>());
            button.CheckBoxCheck =
                engine::Handle<engine::Graphic>(&row.createChild("Check").add<engine::Image>());
            // Rows are added in track order, so the tests can use Buttons[0] for Dreams,
            // Buttons[1] for Serenity and Buttons[2] for Accordion.
            panel.Buttons.emplace_back(&button);
        }
        music.setActive(true);
        return panel;
    }

    static engine::AudioSource& Source(MusicPanelController& panel) { return *panel.MusicSource; }
    // Gives the track's name from its clip's file, for example "Dreams" for ".../Dreams.wav". A
    // paused source counts as "silence" just like a stopped one or one without a clip, so tests
    // that must tell a pause from a stop ask isPaused as well.
    static std::string Playing(MusicPanelController& panel) {
        engine::AudioSource& source = Source(panel);
        if (!source.isPlaying() || !source.clip()) return "silence";
        return fs::path(source.clip()->Name()).stem().string();
    }

    // All times in these tests are measured against this length: 0.5 seconds is the middle of a
    // track and 1.1 seconds is 0.1 into the next one.
    static constexpr double kTrackSeconds = 1.0;
    GameFixture game{false};
    engine::Mixer mixer{"dummy"};
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
};

TEST_F(MusicPanelTest, TheMusicStartsWithThePanelWhenTheSettingIsOn) {
    MusicPanelController& panel = MakePanel();
    game.Seconds(0.5);
    EXPECT_EQ(Playing(panel), "Dreams");
    EXPECT_NEAR(Source(panel).time(), 0.5, 0.05);
    // The button shows what a click would do, so it carries the pause image while the music plays.
    EXPECT_EQ(panel.PlayButton->text(), "pause");
    EXPECT_EQ(panel.Buttons[0]->CheckBoxCheck->color(), kCurrent);
    EXPECT_EQ(panel.Buttons[1]->CheckBoxCheck->color(), kTicked);

    // All rows start ticked, so one switch unticks Accordion. Its mark must be both recoloured and
    // hidden.
    panel.Buttons[2]->Switch();
    EXPECT_EQ(panel.Buttons[2]->CheckBoxCheck->color(), kUnticked);
    EXPECT_FALSE(panel.Buttons[2]->CheckBoxCheck->enabled());
}

TEST_F(MusicPanelTest, WithTheSettingOffNothingPlays) {
    // The hub has already had its first frame in SetUp, so the setting is turned off in the stored
    // preferences and in the director's live settings, and both before the panel is made.
    game.prefs().SetInt("musicState", 0);
    GameDirector::Instance(game.world())->gameSettings.musicEnabled = false;
    MusicPanelController& panel = MakePanel();
    game.Seconds(0.5);
    EXPECT_EQ(Playing(panel), "silence");
    EXPECT_EQ(panel.PlayButton->text(), "play");
}

TEST_F(MusicPanelTest, PauseAndPlayResumeWhereTheTrackWas) {
    MusicPanelController& panel = MakePanel();
    game.Seconds(0.4);
    panel.PlayPauseButtonClick();
    // The pause is twice as long as the track. If paused time counted towards its length, Dreams
    // would be over by the time it is resumed.
    game.Seconds(2);
    EXPECT_TRUE(Source(panel).isPaused());
    panel.PlayPauseButtonClick();
    game.Step();
    EXPECT_EQ(Playing(panel), "Dreams");
    EXPECT_NEAR(Source(panel).time(), 0.4, 0.05) << "resumed, not started again";
}

TEST_F(MusicPanelTest, ATrackChosenWhilePausedStartsFromItsBeginning) {
    MusicPanelController& panel = MakePanel();
    game.Seconds(0.4);
    panel.PlayPauseButtonClick();
    panel.NextButtonClick();
    game.Seconds(0.2);
    EXPECT_EQ(Playing(panel), "silence") << "choosing a track while paused makes no sound";
    panel.PlayPauseButtonClick();
    game.Seconds(0.1);
    EXPECT_EQ(Playing(panel), "Serenity");
    // The position must count from the last click alone. Keeping the old track's position would
    // give about 0.5, and starting at the Next click would give about 0.3.
    EXPECT_NEAR(Source(panel).time(), 0.1, 0.05);
}

TEST_F(MusicPanelTest, APlayedOutTrackGivesWayOnceHoweverOftenItWasPaused) {
    MusicPanelController& panel = MakePanel();
    // Play time adds up to the track's length in pieces, paused in between.
    for (int i = 0; i < 4; ++i) {
        // Each round adds 0.2 seconds of play and 0.5 of pause, so after four rounds 0.8 of the
        // track's 1.0 second has been heard although 2.8 seconds have gone by.
        game.Seconds(0.2);
        panel.PlayPauseButtonClick();
        game.Seconds(0.5);
        panel.PlayPauseButtonClick();
    }
    // Play time reaches 1.1 seconds, so Dreams has ended and Serenity is about 0.1 in.
    game.Seconds(0.3);
    EXPECT_EQ(Playing(panel), "Serenity");
    EXPECT_TRUE(panel.TrackerRunning());
    // Serenity is now about 0.6 in. A checker left over from one of the four resumes would have
    // moved on to Accordion by now.
    game.Seconds(0.5);
    EXPECT_EQ(Playing(panel), "Serenity") << "one advance at the end, not one per checker";
    // Another 0.6 brings Serenity to 1.2 seconds, past its end, so the one remaining checker has
    // done its work a second time.
    game.Seconds(0.6);
    EXPECT_EQ(Playing(panel), "Accordion");
}

TEST_F(MusicPanelTest, ASingleTickedTrackStartsAgainAtItsEnd) {
    MusicPanelController& panel = MakePanel();
    // Unticking Dreams, the current track, moves the music to Serenity, and unticking Accordion
    // then leaves Serenity as the only choice. The check that follows runs without a frame in
    // between, so the change must happen within Switch.
    panel.Buttons[0]->Switch();
    panel.Buttons[2]->Switch();
    EXPECT_EQ(Playing(panel), "Serenity");
    // After 1.25 seconds the one-second track has ended and begun again, which puts it 0.25 in.
    game.Seconds(kTrackSeconds + 0.25);
    EXPECT_EQ(Playing(panel), "Serenity");
    EXPECT_NEAR(Source(panel).time(), 0.25, 0.05);

    panel.Buttons[1]->Switch();
    EXPECT_EQ(Playing(panel), "silence") << "no ticked track: the music stops";
    // A click on play must not bring back the last track while no row is ticked.
    panel.PlayPauseButtonClick();
    EXPECT_EQ(Playing(panel), "silence");
}

}  // namespace
