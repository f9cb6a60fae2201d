#include "engine/audio/Mixer.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "support/Wav.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// SDL's driver that plays into nothing: a real device to SDL_mixer, heard by nobody.
constexpr const char* kDummy = "dummy";

// A folder of its own for each test, gone at the end.
class MixerTest : public testing::Test {
  protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(testing::TempDir()) / (std::string("mixer-") + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A sine of 440 Hz as a 16-bit mono WAV at 22050 Hz: the mixer must convert it to its own
    // format, so the length is measured after a real conversion.
    fs::path WriteSine(const std::string& name, double seconds) const {
        constexpr std::uint32_t kRate = 22050;
        return testing_support::WriteMonoWav(dir_ / name, seconds, kRate,
                                             [](std::uint32_t i, std::uint32_t rate) {
                                                 return std::sin(2 * std::numbers::pi * 440 * i / rate);
                                             });
    }

    fs::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const fs::path file = dir_ / name;
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    fs::path dir_;
};

// One beat of middle C as MIDI, rendered to OGG by the synthesizer the build uses for music.
TEST_F(MixerTest, OggClipsDecodeToo) {
    std::vector<std::uint8_t> midi;
    auto add = [&](std::initializer_list<std::uint8_t> bytes) { midi.insert(midi.end(), bytes); };
    add({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xe0});  // one track, 480 ticks a beat
    add({'M', 'T', 'r', 'k', 0, 0, 0, 13});
    add({0x00, 0x90, 60, 100});      // at once, middle C on
    add({0x83, 0x60, 0x80, 60, 0});  // a beat later, off
    add({0x00, 0xff, 0x2f, 0x00});   // end of track
    const fs::path mid = Write("c.mid", midi);
    const fs::path ogg = dir_ / "c.ogg";
    const std::string render = "fluidsynth -ni -q -T oga -F '" + ogg.string() +
                               "' /usr/share/sounds/sf2/default-GM.sf2 '" + mid.string() +
                               "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(render.c_str()), 0) << render;

    Mixer mixer(kDummy);
    auto clip = mixer.LoadClip(ogg);
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->Seconds(), 0.5) << "the beat at 120 a minute, and the note's release after it";
    Voice v = mixer.Play(clip, 1, true);
    mixer.Update(clip->Seconds() + 0.25);
    EXPECT_NEAR(mixer.Position(v), 0.25, 1e-9);
}

TEST_F(MixerTest, ClipsDecodeWithTheirLengthAndAreShared) {
    Mixer mixer;
    const auto file = WriteSine("half.wav", 0.5);
    auto clip = mixer.LoadClip(file);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Seconds(), 0.5, 1e-3);
    EXPECT_EQ(mixer.LoadClip(file), clip) << "a clip in use is shared, not decoded again";

    // A missing file, a file that is not a sound and a sound cut off in its header give no clip
    // and nothing else goes wrong.
    EXPECT_FALSE(mixer.LoadClip(dir_ / "missing.wav"));
    EXPECT_FALSE(mixer.LoadClip(Write("noise.wav", std::vector<std::uint8_t>(300, 0x5a))));
    std::vector<std::uint8_t> header{'R', 'I', 'F', 'F', 200, 0,   0,   0,
                                     'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    EXPECT_FALSE(mixer.LoadClip(Write("cut.wav", header)));
    EXPECT_FALSE(mixer.Play(nullptr)) << "no clip, no voice";
    EXPECT_EQ(mixer.Voices(), 0);
}

// The same plays, pauses and stops, with the positions read after each step.
std::vector<double> PlayScript(Mixer& mixer, const fs::path& file) {
    auto clip = mixer.LoadClip(file);
    EXPECT_TRUE(clip);
    if (!clip) return {};
    std::vector<double> seen;
    Voice once = mixer.Play(clip);
    Voice loop = mixer.Play(clip, 0.8f, true);
    auto look = [&] {
        seen.push_back(mixer.Position(once));
        seen.push_back(mixer.Position(loop));
    };
    mixer.Update(0.2);
    look();  // 0.2, 0.2
    mixer.Pause(once);
    mixer.Update(0.2);
    look();  // 0.2 held, 0.4
    EXPECT_EQ(mixer.State(once), VoiceState::Paused);
    mixer.Resume(once);
    mixer.Update(0.2);
    look();  // 0.4, wrapped to 0.1
    mixer.Update(0.2);
    look();  // the single play is over: 0; 0.3
    EXPECT_EQ(mixer.State(once), VoiceState::Stopped);
    EXPECT_EQ(mixer.State(loop), VoiceState::Playing);
    mixer.Update(5.0);
    look();  // five seconds on, the loop is where it was
    mixer.Stop(loop);
    look();  // stop resets
    EXPECT_EQ(mixer.State(loop), VoiceState::Stopped);
    EXPECT_EQ(mixer.Length(loop), 0.0);
    mixer.Resume(loop);  // an ended voice stays ended
    mixer.Update(0.1);
    look();
    EXPECT_EQ(mixer.Voices(), 0);
    return seen;
}

TEST_F(MixerTest, PositionsFollowTheGameClockWithOrWithoutADevice) {
    const auto file = WriteSine("half.wav", 0.5);
    std::vector<double> loud;
    double length = 0;
    {
        Mixer mixer(kDummy);
        length = mixer.LoadClip(file)->Seconds();
        loud = PlayScript(mixer, file);
    }
    const std::vector<double> expected{
        0.2, 0.2, 0.2, 0.4, 0.4, 0.6 - length, 0, 0.8 - length, 0, std::fmod(5.8, length), 0, 0, 0, 0};
    ASSERT_EQ(loud.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(loud[i], expected[i], 1e-9) << i;

    // No driver at all: the mixer falls back to silence and reports the very same positions.
    Mixer silent("no-such-driver");
    EXPECT_FALSE(silent.Audible());
    EXPECT_EQ(PlayScript(silent, file), loud);
}

TEST_F(MixerTest, EffectsOverlapOnVoicesOfTheirOwn) {
    Mixer mixer(kDummy);
    auto clip = mixer.LoadClip(WriteSine("long.wav", 5));
    ASSERT_TRUE(clip);
    // More at once than the mixer starts with channels for.
    std::vector<Voice> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(mixer.Play(clip, 0.5f));
    EXPECT_EQ(mixer.Voices(), 40);
    EXPECT_EQ(Mix_Playing(-1), 40) << "each voice sounds on a channel of its own";
    for (size_t i = 1; i < voices.size(); ++i) EXPECT_NE(voices[i], voices[i - 1]);

    mixer.SetVolume(voices[0], 2);
    mixer.SetVolume(voices[1], -1);
    EXPECT_EQ(mixer.Volume(voices[0]), 1.0f);
    EXPECT_EQ(mixer.Volume(voices[1]), 0.0f);
    EXPECT_EQ(mixer.Volume(voices[2]), 0.5f);

    // A stopped voice's handle stays dead even when its channel plays something new.
    mixer.Stop(voices[3]);
    Voice next = mixer.Play(clip);
    EXPECT_EQ(mixer.State(voices[3]), VoiceState::Stopped);
    mixer.Pause(voices[3]);
    EXPECT_EQ(mixer.State(next), VoiceState::Playing);
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(MixerTest, SuspendHoldsEveryVoiceAndResumesEachAsItWas) {
    Mixer mixer(kDummy);
    auto clip = mixer.LoadClip(WriteSine("long.wav", 5));
    ASSERT_TRUE(clip);
    Voice playing = mixer.Play(clip);
    Voice paused = mixer.Play(clip);
    mixer.Update(0.5);
    mixer.Pause(paused);
    mixer.SetSuspended(true);
    EXPECT_EQ(Mix_Paused(-1), 2);
    mixer.Update(1);
    EXPECT_DOUBLE_EQ(mixer.Position(playing), 0.5);
    Voice started = mixer.Play(clip);  // started in the background: waits too
    EXPECT_EQ(Mix_Paused(-1), 3);
    mixer.SetSuspended(false);
    mixer.Update(1);
    EXPECT_DOUBLE_EQ(mixer.Position(playing), 1.5);
    EXPECT_DOUBLE_EQ(mixer.Position(paused), 0.5);
    EXPECT_DOUBLE_EQ(mixer.Position(started), 1);
    EXPECT_EQ(mixer.State(paused), VoiceState::Paused);
    EXPECT_EQ(Mix_Paused(-1), 1) << "only the paused voice stays paused";
}

TEST_F(MixerTest, ASecondMixerStaysMuteAndLeavesTheFirstAlone) {
    Mixer first(kDummy);
    const auto file = WriteSine("half.wav", 0.5);
    {
        Mixer second;
        EXPECT_FALSE(second.Audible());
        EXPECT_FALSE(second.LoadClip(file));
    }
    auto clip = first.LoadClip(file);
    ASSERT_TRUE(clip);
    Voice v = first.Play(clip, 1, true);
    EXPECT_EQ(Mix_Playing(-1), 1);
    first.Update(0.3);
    EXPECT_NEAR(first.Position(v), 0.3, 1e-9);
}

}  // namespace
