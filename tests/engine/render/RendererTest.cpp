/*
 * Draws small lists through a real renderer and checks the pixels and the counters that come back.
 * The tests on the fixture run twice, once on a hidden window and once on a software surface, with
 * the same expectations. Each of them calls open first, because that creates the renderer, then
 * draws and reads the result with frame or from a saved shot. The last test needs no renderer: it
 * checks the arithmetic that maps device coordinates to window pixels and back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>
#include <string>

#include <unistd.h>

#include "engine/desktop/VideoSystem.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenFit.h"

namespace engine {
namespace {

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kGreen{0, 255, 0, 255};

// Draws into either an off-screen window (OpenGL with no display) or a software surface: the two
// ways a frame is made without a screen, and both must give the same pixels.
enum class Target { Window, Surface };

class RendererTest : public ::testing::TestWithParam<Target> {
  protected:
    // The device size sets the coordinates that lists are drawn in, and the window size sets the
    // pixels that exist. Where the two differ, the renderer has to scale and may add bars.
    void open(glm::ivec2 device, glm::ivec2 window) {
        if (GetParam() == Target::Window) {
            // SDL's video part has to be running before a window can be created.
            const platform::Status video = StartVideo();
            ASSERT_TRUE(video) << video.message();
            window_ = SDL_CreateWindow("test", 0, 0, window.x, window.y, SDL_WINDOW_HIDDEN);
            ASSERT_NE(window_, nullptr) << SDL_GetError();
            auto made = Renderer::ForWindow(window_, device, false);
            ASSERT_TRUE(made) << made.message();
            renderer_ = std::move(*made);
        } else {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, window.x, window.y, 32, SDL_PIXELFORMAT_RGBA32);
            ASSERT_NE(surface_, nullptr);
            auto made = Renderer::ForSurface(surface_, device);
            ASSERT_TRUE(made) << made.message();
            renderer_ = std::move(*made);
        }
    }
    // The renderer goes first because it draws into the window or surface freed after it. A run
    // sets one of the two pointers at most, so each is tested before it is released.
    void TearDown() override {
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    // Reads the whole window, bars included. A failed read is recorded and answered with a picture
    // of one pixel, so the caller still gets a texture and not a null pointer.
    TexturePtr frame() {
        auto got = renderer_->readWindow();
        EXPECT_TRUE(got) << got.message();
        return got ? *got : Texture::Create(1, 1);
    }

    std::unique_ptr<Renderer> renderer_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
};

TEST_P(RendererTest, TurnedQuadLandsWhereItShould) {
    open({200, 100}, {200, 100});
    DrawList list;
    // 60 x 20 about (100, 50), turned a quarter: it now stands 20 wide and 60 high.
    list.quad(nullptr, Translate2D({100, 50}) * Rotate2D(std::numbers::pi_v<float> / 2), {60, 20}, {kRed});
    ASSERT_TRUE(renderer_->draw(list));
    auto f = frame();
    // The turned quad covers x 90 to 110 and y 20 to 80, and these points lie inside it, near its
    // ends and sides.
    for (auto [x, y] : {std::pair{100, 25}, {100, 75}, {92, 50}, {107, 50}})
        EXPECT_EQ(f->pixel(x, y), kRed) << x;
    // The first two points would be red if the quad had not turned, as it would then reach from 70
    // to 130. The other two lie just past its new ends.
    for (auto [x, y] : {std::pair{75, 50}, {125, 50}, {100, 15}, {100, 85}})
        EXPECT_EQ(f->pixel(x, y), colors::kBlack) << x << "," << y;
}

TEST_P(RendererTest, ClipRectanglesClip) {
    open({200, 100}, {200, 100});
    DrawList list;
    list.pushClip({50, 20, 60, 30});
    list.rect({0, 0, 200, 100}, kGreen);
    list.popClip();
    // Added after the pop and outside the old clip, so it shows only if the clip has really ended.
    list.rect({150, 80, 10, 10}, kRed);
    renderer_->draw(list);
    auto f = frame();
    // The clip covers x 50 to 109 and y 20 to 49: the start belongs to it, while 50 + 60 = 110 and
    // 20 + 30 = 50 are already outside.
    EXPECT_EQ(f->pixel(50, 20), kGreen);
    EXPECT_EQ(f->pixel(109, 49), kGreen);
    EXPECT_EQ(f->pixel(49, 30), colors::kBlack);
    EXPECT_EQ(f->pixel(110, 30), colors::kBlack);
    EXPECT_EQ(f->pixel(80, 50), colors::kBlack);
    EXPECT_EQ(f->pixel(155, 85), kRed);
}

TEST_P(RendererTest, WideDeviceIsLetterboxedInANarrowerWindow) {
    // A 16:9 device in a 4:3 window: scale 800 / 1920, 450 pixels high, bars of 75 above and below.
    open({1920, 1080}, {800, 600});
    // The second colour is the one expected on the bars. The first does not show here, because
    // green covers the whole device screen.
    renderer_->setClearColors(Color{30, 30, 60, 255}, colors::kBlack);
    DrawList list;
    list.rect({-500, -500, 3000, 3000}, kGreen);  // spills past the screen: the bars stay clear
    list.rect({0, 0, 96, 54}, kRed);              // the device's top-left corner
    renderer_->draw(list);
    auto f = frame();
    ASSERT_EQ(f->width(), 800);
    // The picture fills rows 75 to 524, so 74 and 525 are the bar rows that touch it. The green
    // checks stay a row or more inside, clear of the exact edge.
    for (int y : {0, 74, 525, 599}) EXPECT_EQ(f->pixel(400, y), colors::kBlack) << y;
    for (int y : {76, 300, 523}) EXPECT_EQ(f->pixel(400, y), kGreen) << y;
    EXPECT_EQ(f->pixel(1, 76), kRed);
    // At this scale 96 x 54 becomes 40 x 22.5 pixels, from y = 75 to 97.5. So (38, 96) is still
    // red, and x = 41 is past its right edge.
    EXPECT_EQ(f->pixel(38, 96), kRed);
    EXPECT_EQ(f->pixel(41, 76), kGreen);
    const ScreenFit fit = renderer_->fit();
    EXPECT_FLOAT_EQ(fit.scale, 800.0f / 1920.0f);
    // The free height of 600 - 450 = 150 is split evenly, which puts the picture 75 pixels down.
    EXPECT_EQ(fit.offset, glm::vec2(0, 75));
}

TEST_P(RendererTest, UnchangedFrameIsNotDrawnAgain) {
    open({100, 100}, {100, 100});
    auto picture = Texture::Create(4, 4, kRed);
    // Builds a new list on each call, so a frame counts as unchanged by comparing contents, not by
    // being handed the same object.
    auto build = [&](float x) {
        DrawList list;
        list.image(picture, {x, 10, 40, 40});
        return list;
    };
    EXPECT_TRUE(renderer_->draw(build(10)));
    // False means that the frame was skipped. The counters below confirm it: three calls gave one
    // present, two skips and one texture upload.
    EXPECT_FALSE(renderer_->draw(build(10)));
    EXPECT_FALSE(renderer_->draw(build(10)));
    EXPECT_EQ(renderer_->stats().presents, 1u);
    EXPECT_EQ(renderer_->stats().skipped, 2u);
    EXPECT_EQ(renderer_->stats().uploads, 1u);
    EXPECT_TRUE(renderer_->draw(build(11)));  // moved a pixel
    // New pixels in the same texture: drawn again with a fresh GPU copy.
    picture->fill(kGreen);
    EXPECT_TRUE(renderer_->draw(build(11)));
    EXPECT_EQ(renderer_->stats().uploads, 2u);
    EXPECT_EQ(frame()->pixel(30, 30), kGreen);
    // The list is the same as the last one, so without this call the next draw would be skipped.
    renderer_->invalidate();
    EXPECT_TRUE(renderer_->draw(build(11)));
    // Six calls to draw in all: four were presented and the two repeats at the start were skipped.
    EXPECT_EQ(renderer_->stats().presents, 4u);
    EXPECT_EQ(renderer_->stats().frames, 6u);
}

TEST_P(RendererTest, AdditiveBlendAddsLightAndVertexColourTints) {
    open({100, 100}, {100, 100});
    auto white = Texture::Create(2, 2, colors::kWhite);
    DrawList list;
    list.rect({0, 0, 100, 100}, Color{100, 0, 0, 255});
    // Additive light leaves what is below in place: red 100 and green 100 together give (100, 100,
    // 0).
    list.image(white, {0, 0, 50, 100}, {Color{0, 100, 0, 255}, BlendMode::Additive});
    list.image(white, {50, 0, 50, 100}, {Color{0, 0, 255, 128}});  // half-transparent blue over red
    renderer_->draw(list);
    auto f = frame();
    EXPECT_EQ(f->pixel(25, 50), (Color{100, 100, 0, 255}));
    const Color over = f->pixel(75, 50);
    // An alpha of 128 is about half, so the red falls from 100 to about 50 and the blue rises to
    // about 128. The margin of 2 allows for rounding that differs between the two targets.
    EXPECT_NEAR(over.r, 50, 2);
    EXPECT_EQ(over.g, 0);
    EXPECT_NEAR(over.b, 128, 2);
}

TEST_P(RendererTest, GpuCopiesGoWithTheirTextures) {
    open({100, 100}, {100, 100});
    {
        // The textures and the list live in this inner block. Once it ends, the test itself holds
        // no reference that could keep the GPU copies alive.
        auto a = Texture::Create(4, 4, kRed), b = Texture::Create(4, 4, kGreen);
        DrawList list;
        list.image(a, {0, 0, 10, 10});
        list.image(b, {10, 0, 10, 10});
        renderer_->draw(list);
        EXPECT_EQ(renderer_->gpuTextureCount(), 2u);
    }
    // The renderer still holds the last list shown; a new frame without them lets them go.
    renderer_->draw(DrawList{});
    EXPECT_EQ(renderer_->gpuTextureCount(), 0u);
}

TEST_P(RendererTest, ShotIsThePngOfTheDeviceScreen) {
    // The device is twice the size of the window, so the size of the saved picture shows which of
    // the two was written.
    open({320, 240}, {160, 120});
    DrawList list;
    list.rect({0, 0, 320, 240}, kGreen);
    list.rect({300, 220, 20, 20}, kRed);
    renderer_->draw(list);
    // The process number and the target are part of the name, so runs at the same time do not
    // overwrite each other's file.
    const auto path =
        (std::filesystem::temp_directory_path() / ("tessora-shot-" + std::to_string(getpid()) + "-" +
                                                   std::to_string(static_cast<int>(GetParam())) + ".png"))
            .string();
    ASSERT_TRUE(renderer_->shot(path));
    auto back = Texture::Load(path);
    // Removed before the result is checked, so the file does not stay behind when loading fails.
    std::filesystem::remove(path);
    ASSERT_TRUE(back) << back.message();
    EXPECT_EQ((*back)->width(), 320);
    EXPECT_EQ((*back)->height(), 240);
    EXPECT_EQ((*back)->pixel(310, 230), kRed);
    EXPECT_EQ((*back)->pixel(100, 100), kGreen);
}

// The last argument turns each target into a readable ending for the test's name, in place of a
// bare number.
INSTANTIATE_TEST_SUITE_P(Targets, RendererTest, ::testing::Values(Target::Window, Target::Surface),
                         [](const auto& info) {
                             return info.param == Target::Window ? "Window" : "Surface";
                         });

TEST(ScreenFit, MapsDeviceToWindowAndBackWithBarsOnTheShortSides) {
    struct Case {
        glm::ivec2 device, window;
        float scale;
        glm::vec2 offset;
    };
    // The smaller of the two ratios wins and the space left over is halved. For the pillarbox,
    // 1080 / 1536 makes 2048 units 1440 pixels wide, leaving (1920 - 1440) / 2 = 240 on each side.
    const Case cases[] = {
        {{2048, 1536}, {2048, 1536}, 1.0f, {0, 0}},
        {{2048, 1536}, {1024, 768}, 0.5f, {0, 0}},
        {{2048, 1536}, {1920, 1080}, 1080.0f / 1536.0f, {240, 0}},  // pillarbox
        {{1920, 1080}, {1024, 768}, 1024.0f / 1920.0f, {0, 96}},    // letterbox
    };
    for (const auto& c : cases) {
        const ScreenFit fit = ScreenFit::Make(c.device, c.window);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_EQ(fit.offset, c.offset);
        // Both corners and a point between them go to the window and back. The tolerance covers
        // the float rounding of the two steps.
        for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(c.device) - 1.0f, glm::vec2(333, 444)}) {
            const glm::vec2 back = fit.toDevice(fit.toWindow(p));
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
        }
        EXPECT_TRUE(fit.onScreen(c.offset + 1.0f));
    }
    const ScreenFit pillar = ScreenFit::Make({2048, 1536}, {1920, 1080});
    EXPECT_FALSE(pillar.onScreen({100, 500}));  // on the left bar
    // The first window pixel right of the bar is the left edge of the device.
    EXPECT_EQ(pillar.toDevice({240, 0}), glm::vec2(0, 0));
}

}  // namespace
}  // namespace engine
