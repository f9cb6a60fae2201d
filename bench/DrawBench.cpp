// The scene walk's cost. (a) A full board of 550 turned pieces, each in a canvas of its own as the
// board has them, through the world, the scene drawer and the renderer, against a bare SDL loop
// that draws the same sprites with SDL_RenderGeometry, in the same run and window: the counter
// "ratio" is the first's time over the second's (the aim: 1.3 at most). (b) One frame's update
// and list build for 2,000 objects (the aim: under 1 ms). (c) An unchanged frame: how many lists
// are built and how many frames drawn (the aim: none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/desktop/VideoSystem.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Image.h"
#include "engine/draw/SceneDrawer.h"
#include "engine/draw/Text.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;

constexpr int kPieces = 550;
constexpr int kSortGroups = 8;
constexpr float kPieceSize = 80;
constexpr int kPiecePixels = 96;
constexpr int kRestingOrder = 30000;
constexpr glm::ivec2 kDevice{2048, 1536};
constexpr glm::ivec2 kWindow{1024, 768};
constexpr float kTurnPerFrame = 0.6f;  // degrees: no frame equals the last
constexpr float kFrame = 1 / 60.0f;

struct Piece {
    glm::vec2 at;
    float angle;  // degrees
    TexturePtr texture;
    SDL_Texture* bare = nullptr;
    Handle<Object> object;
};

// One window and renderer; a board of pieces with a texture each (as cut pieces are), laid out
// in sort groups under a world-space board canvas seen by the main camera.
struct Board {
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
    World world{550};
    SceneDrawer drawer;
    std::vector<Piece> pieces;
    std::vector<SDL_Vertex> bareVertices;
    int frame = 0;

    Board() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // no display needed; a real one may be asked for
        if (!StartVideo()) return;
        window = SDL_CreateWindow("bench", 0, 0, kWindow.x, kWindow.y, SDL_WINDOW_HIDDEN);
        if (!window) return;
        auto made = Renderer::ForWindow(window, kDevice, false);
        if (!made) return;
        renderer = std::move(*made);
        drawer.setWindowScale(renderer->fit().scale);
        world.setScreen({kDevice.x, kDevice.y, 264});

        Object& cameraObject = world.createObject("Main Camera");
        cameraObject.setTag(Camera::kMainCameraTag);
        cameraObject.transform().setLocalPosition({kDevice.x / 2.0f, kDevice.y / 2.0f, -1000});
        cameraObject.add<Camera>().setDepth(1);
        Object& boardObject = world.createObject("Board");
        auto& canvas = boardObject.add<Canvas>();
        canvas.setRenderMode(RenderMode::WorldSpace);
        boardObject.transform().setWorldScale(glm::vec3(1));
        boardObject.transform().setWorldPosition({0, 0, 0});
        std::vector<Object*> sortGroups;
        for (int k = 0; k < kSortGroups; ++k) {
            Object& g = boardObject.createChild("Sort Group " + std::to_string(k));
            g.transform().setLocalPosition({0, 0, 4.0f * k});
            sortGroups.push_back(&g);
        }

        std::mt19937 random(550);
        std::uniform_real_distribution<float> x(0, kDevice.x), y(0, kDevice.y), turn(0, 360);
        for (int i = 0; i < kPieces; ++i) {
            Piece p{{x(random), y(random)}, turn(random), Texture::Create(kPiecePixels, kPiecePixels)};
            auto px = p.texture->editPixels();
            for (int v = 0; v < kPiecePixels; ++v)
                for (int u = 0; u < kPiecePixels; ++u)
                    px[static_cast<size_t>(v) * kPiecePixels + u] =
                        Color{uint8_t(u * 2 + i), uint8_t(v * 2), uint8_t(i), 255};
            p.bare = SDL_CreateTexture(renderer->sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       kPiecePixels, kPiecePixels);
            SDL_SetTextureScaleMode(p.bare, SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(p.bare, SDL_BLENDMODE_BLEND);
            SDL_UpdateTexture(p.bare, nullptr, p.texture->pixels().data(), kPiecePixels * 4);

            Object& group = sortGroups[i % kSortGroups]->createChild(std::to_string(i));
            Object& o = group.createChild("Piece");
            o.transform().setSize({kPieceSize, kPieceSize});
            // The world canvas is y-up from the screen's bottom left, as the camera sees it.
            o.transform().setLocalPosition({p.at.x, kDevice.y - p.at.y, 0});
            o.transform().setLocalRotationZ(-p.angle);
            o.add<Image>().setTexture(p.texture);
            auto& own = o.add<Canvas>();
            own.setOverrideSorting(true);
            own.setSortingOrder(kRestingOrder);
            p.object = o.handle();
            pieces.push_back(std::move(p));
        }
    }
    ~Board() {
        for (Piece& p : pieces)
            if (p.bare) SDL_DestroyTexture(p.bare);
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
    }
    bool ready() const { return renderer != nullptr && pieces.size() == kPieces; }

    void drawEngine() {
        ++frame;
        for (Piece& p : pieces) p.object->transform().setLocalRotationZ(-(p.angle + frame * kTurnPerFrame));
        world.step(kFrame);
        if (drawer.build(world)) renderer->draw(drawer.list());
    }

    // What a hand-written SDL loop would do: the same corners turned and scaled into the window by
    // hand, one call per texture.
    void drawBare() {
        ++frame;
        const ScreenFit fit = renderer->fit();
        const float half = kPieceSize / 2;
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderSetClipRect(renderer->sdl(), nullptr);
        SDL_SetRenderDrawColor(renderer->sdl(), 0, 0, 0, 255);
        SDL_RenderClear(renderer->sdl());
        for (const Piece& s : pieces) {
            const float a = (s.angle + frame * kTurnPerFrame) * 3.14159265f / 180;
            const float c = std::cos(a), sn = std::sin(a);
            const float lx[4] = {-half, half, half, -half}, ly[4] = {-half, -half, half, half};
            const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
            SDL_Vertex v[4];
            for (int k = 0; k < 4; ++k) {
                const glm::vec2 p =
                    fit.toWindow(s.at + glm::vec2(lx[k] * c - ly[k] * sn, lx[k] * sn + ly[k] * c));
                v[k] = SDL_Vertex{{p.x, p.y}, {255, 255, 255, 255}, {us[k], vs[k]}};
            }
            SDL_RenderGeometry(renderer->sdl(), s.bare, v, 4, kIndices, 6);
        }
        SDL_RenderPresent(renderer->sdl());
    }
};

Board& TheBoard() {
    static Board board;
    return board;
}

void BM_BareSdl550PieceTextures(benchmark::State& state) {
    Board& board = TheBoard();
    if (!board.ready()) return state.SkipWithError("no renderer");
    for (auto _ : state) board.drawBare();
}
BENCHMARK(BM_BareSdl550PieceTextures)->Unit(benchmark::kMillisecond);

void BM_Scene550PiecesInTheirOwnCanvases(benchmark::State& state) {
    Board& board = TheBoard();
    if (!board.ready()) return state.SkipWithError("no renderer");
    for (auto _ : state) board.drawEngine();
    state.counters["graphics"] = static_cast<double>(board.drawer.stats().graphics);
}
BENCHMARK(BM_Scene550PiecesInTheirOwnCanvases)->Unit(benchmark::kMillisecond);

// Both in turn within one benchmark, so that a busy machine slows both alike.
void BM_SceneOverBareRatio(benchmark::State& state) {
    Board& board = TheBoard();
    if (!board.ready()) return state.SkipWithError("no renderer");
    using Clock = std::chrono::steady_clock;
    Clock::duration bare{}, scene{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        board.drawBare();
        auto t1 = Clock::now();
        board.drawEngine();
        auto t2 = Clock::now();
        bare += t1 - t0;
        scene += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bare).count() / n;
    state.counters["scene_ms"] = std::chrono::duration<double, std::milli>(scene).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(scene).count() /
                              std::max(1e-9, std::chrono::duration<double>(bare).count());
}
BENCHMARK(BM_SceneOverBareRatio)->Unit(benchmark::kMillisecond);

// A menu-sized interface: 40 panels of 50 images and a text each, one panel sliding, so every
// frame is stepped and its list built anew (drawing it is the renderer's business, measured above).
struct Interface {
    static constexpr int kPanels = 40;
    static constexpr int kPerPanel = 49;  // with the panel and its text: 2,000 objects in all

    World world{7};
    SceneDrawer drawer;
    std::vector<Handle<Object>> panels;
    int frame = 0;

    Interface() {
        world.setScreen({kDevice.x, kDevice.y, 264});
        Object& root = world.createObject("Canvas");
        root.add<Canvas>();
        TexturePtr texture = Texture::Create(32, 32, colors::kWhite);
        for (int p = 0; p < kPanels; ++p) {
            Object& panel = root.createChild("Panel " + std::to_string(p));
            panel.transform().setSize({300, 300});
            panel.transform().setAnchoredPosition({(p % 8) * 250.0f - 900, (p / 8) * 300.0f - 600});
            for (int i = 0; i < kPerPanel - 1; ++i) {
                Object& o = panel.createChild("Cell");
                o.transform().setSize({36, 36});
                o.transform().setAnchoredPosition({(i % 7) * 40.0f - 120, (i / 7) * 40.0f - 120});
                auto& image = o.add<Image>();
                image.setTexture(texture);
                image.setColor({uint8_t(i * 5), 120, 200, 255});
            }
            Object& label = panel.createChild("Label");
            label.transform().setSize({280, 50});
            label.transform().setAnchoredPosition({0, 130});
            label.add<Text>().setText("Panel " + std::to_string(p));
            panels.push_back(panel.handle());
        }
        world.step(kFrame);
        drawer.build(world);
    }
    std::size_t objects() const { return 1 + panels.size() * (kPerPanel + 1); }

    void step() {
        ++frame;
        panels[frame % kPanels]->transform().setAnchoredPosition({std::sin(frame * 0.1f) * 50, 0});
        world.step(kFrame);
        drawer.build(world);
    }
};

void BM_Update2000ObjectsAndBuildTheList(benchmark::State& state) {
    Interface ui;
    for (auto _ : state) ui.step();
    state.counters["objects"] = static_cast<double>(ui.objects());
    state.counters["graphics"] = static_cast<double>(ui.drawer.stats().graphics);
}
BENCHMARK(BM_Update2000ObjectsAndBuildTheList)->Unit(benchmark::kMicrosecond);

// Nothing moves: the drawer finds the scene unchanged and the renderer is not even asked.
void BM_UnchangedFrameDrawsNothing(benchmark::State& state) {
    Board& board = TheBoard();
    if (!board.ready()) return state.SkipWithError("no renderer");
    board.world.step(kFrame);
    if (board.drawer.build(board.world)) board.renderer->draw(board.drawer.list());
    const DrawStats before = board.drawer.stats();
    const RenderStats drawnBefore = board.renderer->stats();
    for (auto _ : state) {
        board.world.step(kFrame);
        if (board.drawer.build(board.world)) board.renderer->draw(board.drawer.list());
    }
    state.counters["lists_built"] = static_cast<double>(board.drawer.stats().builds - before.builds);
    state.counters["frames_drawn"] =
        static_cast<double>(board.renderer->stats().presents - drawnBefore.presents);
    state.counters["geometry_calls"] =
        static_cast<double>(board.renderer->stats().geometryCalls - drawnBefore.geometryCalls);
}
BENCHMARK(BM_UnchangedFrameDrawsNothing)->Unit(benchmark::kMicrosecond);

}  // namespace
