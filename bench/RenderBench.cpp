// Drawing a full board's worth of turned pieces: the engine's draw list and renderer against a
// bare SDL loop that draws the same sprites with SDL_RenderGeometry, in the same run and the same
// window, so that the ratio between the two is what the engine costs on top of SDL.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/desktop/VideoSystem.h"
#include "engine/render/Affine2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace {

using engine::DrawList;
using engine::Renderer;

constexpr int kSprites = 550;
constexpr float kSpriteSize = 80;
constexpr int kAtlasCells = 4;  // 4 x 4 pieces in one texture
constexpr int kCellPixels = 128;
constexpr glm::ivec2 kDevice{2048, 1536};
constexpr glm::ivec2 kWindow{1024, 768};

struct Sprite {
    glm::vec2 at;
    float angle;
    int cell;
};

// One window, one renderer and one atlas for every benchmark; the sprites turn a little every
// frame, so no frame equals the last and none is skipped.
struct Scene {
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
    engine::TexturePtr atlas;
    SDL_Texture* bareAtlas = nullptr;
    std::vector<Sprite> sprites;
    std::vector<SDL_Vertex> bareVertices;
    std::vector<int> bareIndices;
    DrawList list;
    int frame = 0;

    Scene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // no display needed; a real one may be asked for
        if (!engine::StartVideo()) return;
        window = SDL_CreateWindow("bench", 0, 0, kWindow.x, kWindow.y, SDL_WINDOW_HIDDEN);
        if (!window) return;
        auto made = Renderer::ForWindow(window, kDevice, false);
        if (!made) return;
        renderer = std::move(*made);
        atlas = engine::Texture::Create(kAtlasCells * kCellPixels, kAtlasCells * kCellPixels);
        auto px = atlas->editPixels();
        for (int y = 0; y < atlas->height(); ++y) {
            for (int x = 0; x < atlas->width(); ++x) {
                px[static_cast<size_t>(y) * atlas->width() + x] =
                    engine::Color{uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255};
            }
        }
        bareAtlas = SDL_CreateTexture(renderer->sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      atlas->width(), atlas->height());
        SDL_SetTextureScaleMode(bareAtlas, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(bareAtlas, SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(bareAtlas, nullptr, atlas->pixels().data(), atlas->width() * 4);
        std::mt19937 random(550);
        std::uniform_real_distribution<float> x(0, kDevice.x), y(0, kDevice.y), turn(0, 6.2832f);
        std::uniform_int_distribution<int> cell(0, kAtlasCells * kAtlasCells - 1);
        for (int i = 0; i < kSprites; ++i)
            sprites.push_back({{x(random), y(random)}, turn(random), cell(random)});
    }
    ~Scene() {
        if (bareAtlas) SDL_DestroyTexture(bareAtlas);
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
    }
    bool ready() const { return renderer != nullptr && bareAtlas != nullptr; }

    engine::UvRect uvOf(int cell) const {
        const float step = 1.0f / kAtlasCells;
        const float u = (cell % kAtlasCells) * step, v = (cell / kAtlasCells) * step;
        return {u, v, u + step, v + step};
    }

    void drawEngine() {
        ++frame;
        list.clear();
        for (const Sprite& s : sprites) {
            const glm::mat3 place = engine::Translate2D(s.at) * engine::Rotate2D(s.angle + frame * 0.01f);
            list.quad(atlas, place, {kSpriteSize, kSpriteSize}, {}, {0.5f, 0.5f}, uvOf(s.cell));
        }
        renderer->draw(list);
    }

    // What a hand-written SDL loop would do: the same corners, scaled into the window by hand.
    void drawBare() {
        ++frame;
        const engine::ScreenFit fit = renderer->fit();
        bareVertices.clear();
        bareIndices.clear();
        const float half = kSpriteSize / 2;
        for (const Sprite& s : sprites) {
            const float a = s.angle + frame * 0.01f;
            const float c = std::cos(a), sn = std::sin(a);
            const engine::UvRect uv = uvOf(s.cell);
            const float lx[4] = {-half, half, half, -half}, ly[4] = {-half, -half, half, half};
            const float us[4] = {uv.u0, uv.u1, uv.u1, uv.u0}, vs[4] = {uv.v0, uv.v0, uv.v1, uv.v1};
            const int base = static_cast<int>(bareVertices.size());
            for (int k = 0; k < 4; ++k) {
                const glm::vec2 p =
                    fit.toWindow(s.at + glm::vec2(lx[k] * c - ly[k] * sn, lx[k] * sn + ly[k] * c));
                bareVertices.push_back(SDL_Vertex{{p.x, p.y}, {255, 255, 255, 255}, {us[k], vs[k]}});
            }
            for (int k : {0, 1, 2, 0, 2, 3}) bareIndices.push_back(base + k);
        }
        SDL_RenderSetClipRect(renderer->sdl(), nullptr);
        SDL_SetRenderDrawColor(renderer->sdl(), 0, 0, 0, 255);
        SDL_RenderClear(renderer->sdl());
        SDL_RenderGeometry(renderer->sdl(), bareAtlas, bareVertices.data(),
                           static_cast<int>(bareVertices.size()), bareIndices.data(),
                           static_cast<int>(bareIndices.size()));
        SDL_RenderPresent(renderer->sdl());
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_BareSdl550TurnedSprites(benchmark::State& state) {
    Scene& scene = TheScene();
    if (!scene.ready()) return state.SkipWithError("no renderer");
    for (auto _ : state) scene.drawBare();
}
BENCHMARK(BM_BareSdl550TurnedSprites)->Unit(benchmark::kMillisecond);

void BM_Engine550TurnedSprites(benchmark::State& state) {
    Scene& scene = TheScene();
    if (!scene.ready()) return state.SkipWithError("no renderer");
    for (auto _ : state) scene.drawEngine();
}
BENCHMARK(BM_Engine550TurnedSprites)->Unit(benchmark::kMillisecond);

// Both in turn within one benchmark, so that a busy machine slows both alike; the counter
// "ratio" is the engine's time over the bare loop's (the aim: 1.3 at most).
void BM_EngineOverBareRatio(benchmark::State& state) {
    Scene& scene = TheScene();
    if (!scene.ready()) return state.SkipWithError("no renderer");
    using Clock = std::chrono::steady_clock;
    Clock::duration bare{}, engine{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        scene.drawBare();
        auto t1 = Clock::now();
        scene.drawEngine();
        auto t2 = Clock::now();
        bare += t1 - t0;
        engine += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bare).count() / n;
    state.counters["engine_ms"] = std::chrono::duration<double, std::milli>(engine).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(engine).count() /
                              std::max(1e-9, std::chrono::duration<double>(bare).count());
}
BENCHMARK(BM_EngineOverBareRatio)->Unit(benchmark::kMillisecond);

}  // namespace
