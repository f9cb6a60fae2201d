#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "support/Wav.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Frames of 1/64 s add up exactly in floats and doubles.
constexpr float kFrame = 1.0f / 64;

// A silent 16-bit mono WAV of the given length: the mixer decodes it like any effect.
fs::path WriteSilence(const fs::path& file, double seconds) {
    constexpr std::uint32_t kRate = 22050;
    return testing_support::WriteMonoWav(file, seconds, kRate);
}

class AudioSourceTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) / ("audio-source-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        clip_ = mixer_.LoadClip(WriteSilence(dir_ / "half.wav", 0.5));
        ASSERT_TRUE(clip_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A run with the engine object the frame loop makes, or without one (a silent run).
    std::unique_ptr<World> MakeWorld(bool withMixer) {
        auto world = std::make_unique<World>();
        if (withMixer) {
            Object& engineObject = world->createObject("Engine");
            engineObject.dontDestroyOnLoad();
            engineObject.add<AudioSystem>(&mixer_);
        }
        return world;
    }

    static void Steps(World& world, int frames) {
        for (int i = 0; i < frames; ++i) world.step(kFrame);
    }

    fs::path dir_;
    Mixer mixer_{"dummy"};
    std::shared_ptr<AudioClip> clip_;
};

// What a script of plays and pauses reads from the source, frame by frame.
std::vector<double> Script(World& world, const std::shared_ptr<AudioClip>& clip) {
    auto& source = world.createObject("Music").add<AudioSource>();
    source.setClip(clip);
    std::vector<double> seen;
    auto look = [&] { seen.push_back(source.isPlaying() ? source.time() : -source.time() - 1); };
    world.step(kFrame);
    source.play();
    for (int i = 0; i < 8; ++i) world.step(kFrame);
    look();  // 8 frames
    source.pause();
    for (int i = 0; i < 8; ++i) world.step(kFrame);
    look();  // held
    source.unpause();
    world.setTimeScale(0);  // the game stands still; its sound does not
    for (int i = 0; i < 8; ++i) world.step(kFrame);
    look();
    world.app().pause(true);  // in the background nothing plays on
    for (int i = 0; i < 8; ++i) world.step(kFrame);
    look();
    world.app().pause(false);
    for (int i = 0; i < 64; ++i) world.step(kFrame);
    look();  // past the end: stopped at 0
    return seen;
}

TEST_F(AudioSourceTest, KeepsTheSameTimeHeardOrSilent) {
    std::vector<double> heard;
    {
        auto world = MakeWorld(true);
        heard = Script(*world, clip_);
        EXPECT_EQ(mixer_.Voices(), 0) << "the voice ended with the clip";
    }
    const std::vector<double> expected{8 * kFrame, -8 * kFrame - 1, 16 * kFrame, 16 * kFrame, -1};
    ASSERT_EQ(heard.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(heard[i], expected[i]) << i;

    auto silent = MakeWorld(false);
    EXPECT_EQ(Script(*silent, clip_), heard);
}

TEST_F(AudioSourceTest, DrivesItsVoiceAndEndsItWithTheRun) {
    auto world = MakeWorld(true);
    Object& music = world->createObject("MusicObject");
    auto& source = music.add<AudioSource>();
    source.setClip(clip_);
    source.setLoop(true);
    source.setVolume(0.5f);
    source.play();
    ASSERT_EQ(mixer_.Voices(), 1);
    Steps(*world, 40);  // 0.625 s: a loop of about 0.5 s has wrapped
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 40 * kFrame - clip_->Seconds(), 1e-9);
    EXPECT_EQ(mixer_.Voices(), 1);

    // A fade is a tween of the source's volume.
    tween(music).volume(0, 0.25f).ease(Ease::Linear);
    Steps(*world, 8);
    EXPECT_FLOAT_EQ(source.volume(), 0.5f * (1 - 8 * kFrame / 0.25f));
    Steps(*world, 16);
    EXPECT_EQ(source.volume(), 0.0f);
    source.setVolume(3);
    EXPECT_EQ(source.volume(), 1.0f);

    source.pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    source.unpause();
    music.setActive(false);  // a hidden source falls silent
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(mixer_.Voices(), 0);
    source.play();
    EXPECT_FALSE(source.isPlaying()) << "a hidden source does not play";
    music.setActive(true);
    source.play();
    EXPECT_EQ(mixer_.Voices(), 1);
    world.reset();
    EXPECT_EQ(mixer_.Voices(), 0) << "the music of a run ends with it";
    EXPECT_FALSE(mixer_.Suspended());
}

TEST_F(AudioSourceTest, TheListenerTellsTheMixerWhereTheSceneHears) {
    auto world = MakeWorld(true);
    Object& camera = world->createObject("Main Camera");
    camera.transform().setLocalPosition({3, 4, -10});
    camera.add<AudioListener>();
    world->step(kFrame);
    EXPECT_EQ(mixer_.ListenerPosition(), glm::vec3(3, 4, -10));
    // The last one switched on hears; when it goes, the one before does not come back by itself.
    Object& other = world->createObject("Other Camera");
    other.transform().setLocalPosition({-1, 0, 0});
    other.add<AudioListener>();
    world->step(kFrame);
    EXPECT_EQ(mixer_.ListenerPosition(), glm::vec3(-1, 0, 0));
    camera.transform().setLocalPosition({5, 5, 5});
    world->step(kFrame);
    EXPECT_EQ(mixer_.ListenerPosition(), glm::vec3(-1, 0, 0));
    other.setActive(false);
    camera.setActive(false);
    camera.setActive(true);
    world->step(kFrame);
    EXPECT_EQ(mixer_.ListenerPosition(), glm::vec3(5, 5, 5));
    // Pause and resume reach the mixer too.
    world->app().pause(true);
    EXPECT_TRUE(mixer_.Suspended());
    world->app().pause(false);
    EXPECT_FALSE(mixer_.Suspended());
}

}  // namespace
}  // namespace engine
