// The built sounds, measured as the player would hear them: no clipping, the effects at one
// loudness, the join sound a soft low knock that dies away, the tracks long enough, and every loop
// joining its end to its start without a jump or a gap.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>
#include "app/BuildInfo.h"

namespace {

const std::string kSoundDir = (app::DefaultAssetDir() / "resources" / "sound").string() + "/";
constexpr int kRate = 44100;

struct Clip {
    int channels = 1;
    std::vector<float> samples;
    size_t frames() const { return samples.size() / size_t(channels); }
    double seconds() const { return double(frames()) / kRate; }
};

// The effects are 16-bit PCM WAVE, read here without the game's audio layer.
Clip ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Clip clip;
    if (b.size() < 44) return clip;
    auto u16 = [&](size_t p) { return unsigned(b[p] | (b[p + 1] << 8)); };
    auto u32 = [&](size_t p) { return u16(p) | (u16(p + 2) << 16); };
    for (size_t pos = 12; pos + 8 <= b.size();) {
        const unsigned size = u32(pos + 4);
        if (std::equal(b.begin() + long(pos), b.begin() + long(pos) + 4, "fmt ")) {
            clip.channels = int(u16(pos + 10));
            EXPECT_EQ(u32(pos + 12), unsigned(kRate)) << path;
            EXPECT_EQ(u16(pos + 22), 16u) << path;
        } else if (std::equal(b.begin() + long(pos), b.begin() + long(pos) + 4, "data")) {
            for (size_t i = pos + 8; i + 1 < std::min<size_t>(b.size(), pos + 8 + size); i += 2)
                clip.samples.push_back(float(int16_t(u16(i))) / 32768.0f);
            break;
        }
        pos += 8 + size + (size & 1);
    }
    return clip;
}

// The music is Ogg Vorbis; SDL_mixer decodes it into 16-bit stereo at the rate opened here.
class Music : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 4096, nullptr, 0), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static Clip Decode(const std::string& name) {
        Clip clip;
        clip.channels = 2;
        Mix_Chunk* chunk = Mix_LoadWAV((kSoundDir + name + ".ogg").c_str());
        EXPECT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        if (!chunk) return clip;
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        for (size_t i = 0; i < chunk->alen / 2; ++i) clip.samples.push_back(s[i] / 32768.0f);
        Mix_FreeChunk(chunk);
        return clip;
    }
};

double Peak(const Clip& c) {
    double p = 0;
    for (float s : c.samples) p = std::max(p, double(std::fabs(s)));
    return p;
}

double Rms(const Clip& c, size_t fromFrame, size_t frames) {
    double sum = 0;
    const size_t end = std::min(c.frames(), fromFrame + frames);
    for (size_t i = fromFrame * size_t(c.channels); i < end * size_t(c.channels); ++i)
        sum += double(c.samples[i]) * c.samples[i];
    return std::sqrt(sum / double(std::max<size_t>(1, (end - fromFrame) * size_t(c.channels))));
}

// The loudness the sound tool levels to: the RMS of the loudest 100 ms.
std::pair<double, size_t> Loudest100ms(const Clip& c) {
    const size_t window = kRate / 10;
    double best = 0;
    size_t at = 0;
    for (size_t f = 0; f + 1 < c.frames(); f += kRate / 200) {
        const double rms = Rms(c, f, window) * std::sqrt(double(std::min(window, c.frames() - f)) / window);
        if (rms > best) best = rms, at = f;
    }
    return {best, at};
}

double Db(double a) {
    return 20 * std::log10(std::max(a, 1e-9));
}

const std::vector<std::string> kEffects = {"generalButton",
                                           "move_pieces_in_UI_loop_short",
                                           "move_pieces_in_UI_loop_long",
                                           "new_background_slides_in",
                                           "place_matching_puzzle_piece",
                                           "puzzle_pieces_movement",
                                           "view_puzzle",
                                           "placement_piece",
                                           "drag_piece_in",
                                           "drag_piece_out",
                                           "puzzle_completion1",
                                           "puzzle_completion2",
                                           "puzzle_completion3",
                                           "puzzle_completion4",
                                           "select_background",
                                           "start_screen_buttons",
                                           "category_click"};

TEST(SoundEffects, EveryEffectIsUnclippedAndAtTheSameLoudness) {
    std::vector<double> loudness;
    for (const auto& name : kEffects) {
        const Clip clip = ReadWav(kSoundDir + name + ".wav");
        ASSERT_GT(clip.frames(), 0u) << name << " is missing or empty";
        EXPECT_LT(Db(Peak(clip)), -1.0) << name << " comes too close to clipping";
        EXPECT_LT(clip.seconds(), 3.0) << name;
        loudness.push_back(Db(Loudest100ms(clip).first));
        // Ends in silence, so it never stops on a click.
        EXPECT_LT(std::fabs(clip.samples.back()), 0.01f) << name;
    }
    const double mean = std::accumulate(loudness.begin(), loudness.end(), 0.0) / double(loudness.size());
    for (size_t i = 0; i < kEffects.size(); ++i) EXPECT_NEAR(loudness[i], mean, 1.0) << kEffects[i];
}

// The join sound is heard hundreds of times a puzzle: a low, warm knock, loudest at once and gone
// within half a second, never a bright beep that holds.
TEST(SoundEffects, JoinSoundIsASoftLowKnock) {
    const Clip clip = ReadWav(kSoundDir + "place_matching_puzzle_piece.wav");
    ASSERT_GT(clip.frames(), size_t(kRate / 4));
    const auto [loudest, at] = Loudest100ms(clip);
    EXPECT_LT(double(at) / kRate, 0.05) << "the knock should be strongest at its start";
    EXPECT_LT(Rms(clip, clip.frames() - kRate / 10, kRate / 10), loudest * 0.05)
        << "it should have died away";
    // Spectral centroid (power-weighted) of the first 4096 samples.
    const size_t n = 4096;
    double weighted = 0, total = 0;
    for (size_t k = 1; k < n / 2; ++k) {
        std::complex<double> sum = 0;
        for (size_t i = 0; i < n && i < clip.frames(); ++i)
            sum += double(clip.samples[i]) * std::polar(1.0, -2 * M_PI * double(k * i) / n);
        const double power = std::norm(sum);
        weighted += power * double(k) * kRate / double(n);
        total += power;
    }
    EXPECT_LT(weighted / total, 1000.0) << "too bright for a soft wooden knock";
    EXPECT_GT(weighted / total, 150.0) << "too dull to be heard as a knock";
}

TEST_F(Music, TracksRunAMinuteOrMoreWithoutClipping) {
    for (const char* name : {"Dreams", "Serenity", "Accordion"}) {
        const Clip clip = Decode(name);
        EXPECT_GE(clip.seconds(), 60.0) << name;
        EXPECT_LT(clip.seconds(), 240.0) << name;
        EXPECT_LT(Db(Peak(clip)), -0.5) << name;
        // It ends faded out, not cut off.
        EXPECT_LT(Rms(clip, clip.frames() - kRate / 20, kRate / 20), 0.003) << name;
    }
}

// A loop's last sample leads into its first as any sample leads into the next, and music sounds on
// either side of the seam: no jump, no gap, no reverb tail falling away.
TEST_F(Music, LoopsJoinWithoutASeam) {
    for (const char* name : {"menu_music_loop", "inGame_music_loop", "m3", "m6"}) {
        const Clip clip = Decode(name);
        ASSERT_GT(clip.seconds(), 20.0) << name;
        EXPECT_LT(clip.seconds(), 180.0) << name;
        EXPECT_LT(Db(Peak(clip)), -0.5) << name;
        const size_t frames = clip.frames();
        std::vector<double> steps;
        for (size_t f = 0; f + 1 < frames; ++f)
            for (int c = 0; c < 2; ++c)
                steps.push_back(
                    std::fabs(clip.samples[(f + 1) * 2 + size_t(c)] - clip.samples[f * 2 + size_t(c)]));
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
        const double usualStep = steps[steps.size() * 999 / 1000];
        for (int c = 0; c < 2; ++c) {
            const double seam =
                std::fabs(clip.samples[size_t(c)] - clip.samples[(frames - 1) * 2 + size_t(c)]);
            // Twice the usual step leaves room for a note that starts on the first beat.
            EXPECT_LE(seam, 2 * usualStep) << name << " jumps at the seam";
        }
        // Music sounds on both sides of the seam: no lead-in at the start, no tail dying at the end.
        const size_t span = kRate / 5;
        const double loudness = Db(Loudest100ms(clip).first);
        EXPECT_GT(Db(Rms(clip, frames - span, span)), loudness - 15) << name << " fades before the seam";
        EXPECT_GT(Db(Rms(clip, 0, span)), loudness - 15) << name << " starts with a gap";
    }
}

}  // namespace
