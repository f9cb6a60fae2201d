/*
 * Loads the widget gallery scene at several screen sizes, taps through it with synthetic fingers,
 * then draws it and samples the picture. The fixture sets the screen, loads the scene and steps
 * it. After that each batch of input goes through the event system and one world step, so a test
 * can read the answer at once from the status text or a widget's state. Touch points and pixel
 * positions both start from the laid-out rectangles, so one test body serves every size.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <filesystem>

#include "engine/desktop/DesktopWindow.h"
#include "engine/draw/SceneDrawer.h"
#include "engine/draw/ScreenView.h"
#include "engine/draw/Text.h"
#include "engine/render/Renderer.h"
#include "engine/ui/WidgetGallery.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "support/BuildPaths.h"

using namespace engine;

namespace {

// A power of two, so the step is exact in a float and summing it over a test's few frames gathers
// no rounding error.
constexpr float kFrame = 1.0f / 64;

glm::vec2 centre(const Object& o) {
    ScreenRect r = ScreenRectOf(o.transform());
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScreenInfo. A failing case then names its screen, as in 2048x1536@264.
void PrintTo(const ScreenInfo& s, std::ostream* os) {
    *os << s.width << "x" << s.height << "@" << s.dpi;
}
}  // namespace engine

namespace {

class Gallery : public testing::TestWithParam<ScreenInfo> {
  protected:
    // The screen is set before the scene loads, so the gallery is built at the size under test,
    // and the event system is looked up only after the load. Two frames run before a test reads
    // any rectangle.
    Gallery() {
        world.setScreen(GetParam());
        RegisterWidgetGallery(world);
        world.loadScene(kWidgetGalleryScene);
        events = EventSystem::current(world);
        events->setTextInputSwitch([](bool) {});
        steps(2);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    // All events of one call fall in the same frame, in vector order. A press and its release go
    // in separate calls when a frame has to pass between them.
    void frame(std::vector<InputEvent> input) {
        events->process(input);
        world.step(kFrame);
    }
    Object& find(const std::string& name) {
        Object* o = world.find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    std::string status() { return find("Status").getInChildren<Text>()->text(); }

    World world;
    EventSystem* events = nullptr;
};

TEST_P(Gallery, EveryWidgetFitsTheScreenAndAnswers) {
    const ScreenInfo screen = GetParam();
    const ScreenRect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    // Every button is a touch target of 110 canvas units or more, and lies on the screen.
    const float unit = screen.height / 1536.0f;
    for (const char* name : {"Button - Play", "Button - Shop", "Button - Archive", "Toggle - 42",
                             "Toggle - 550", "Input - Search", "Slider - Volume"}) {
        ScreenRect r = ScreenRectOf(find(name).transform());
        SCOPED_TRACE(name);
        // On a 1080-high screen a unit is 0.703 pixels, so 110 units are 77.3 pixels. The half
        // pixel allows for rounding in the layout.
        EXPECT_GE(r.h, 110 * unit - 0.5f);
        EXPECT_GE(r.x, whole.x);
        EXPECT_LE(r.x + r.w, whole.w);
        EXPECT_GE(r.y, whole.y);
        EXPECT_LE(r.y + r.h, whole.h);
    }

    const glm::vec2 play = centre(find("Button - Play"));
    frame({PointerDown{0, play}});
    frame({PointerUp{0, play}});
    EXPECT_NE(status().find("Played 1"), std::string::npos) << status();

    const glm::vec2 count = centre(find("Toggle - 550"));
    frame({PointerDown{0, count}});
    frame({PointerUp{0, count}});
    EXPECT_TRUE(find("Toggle - 550").get<Toggle>()->isOn());
    // 143 is the count chosen when the scene opens, as the picture test relies on too, so this
    // shows that turning 550 on turned it off.
    EXPECT_FALSE(find("Toggle - 143").get<Toggle>()->isOn());

    const ScreenRect track = ScreenRectOf(find("Slider - Volume").find("Track")->transform());
    frame({PointerDown{0, {track.x + track.w * 0.3f, track.y + track.h / 2}}});
    frame({PointerUp{0, {track.x + track.w * 0.3f, track.y + track.h / 2}}});
    // Three tenths along the track reads as 3, as on a 0 to 10 slider of whole numbers.
    EXPECT_EQ(find("Slider - Volume").get<Slider>()->value(), 3);

    const glm::vec2 search = centre(find("Input - Search"));
    frame({PointerDown{0, search}});
    // The order matters: the release puts the field into editing, the text then goes into it, and
    // Enter submits the search.
    frame({PointerUp{0, search}, TextTyped{"harbours"}, KeyPress{Key::Enter}});
    EXPECT_NE(status().find("Searched \u201Charbours\u201D"), std::string::npos) << status();
}

TEST_P(Gallery, ShotForLooking) {
    const ScreenInfo screen = GetParam();
    SceneDrawer drawer;
    ASSERT_TRUE(drawer.build(world));
    WindowOptions options;
    options.device = {screen.width, screen.height, static_cast<int>(screen.dpi)};
    options.size = {screen.width, screen.height};
    options.vsync = false;
    auto opened = DesktopWindow::Open(options);
    ASSERT_TRUE(opened) << opened.message();
    Renderer& renderer = (*opened)->renderer();
    renderer.draw(drawer.list());
    const auto dir = testing_support::BinaryDir() / "look";
    std::filesystem::create_directories(dir);
    const std::string file = fmt::format("widget-gallery-{}x{}.png", screen.width, screen.height);
    ASSERT_TRUE(renderer.shot((dir / file).string()));
    auto pixels = renderer.readDevice();
    ASSERT_TRUE(pixels) << pixels.message();
    // The main action is amber, the ground slate, and the chosen piece count wears an amber ring.
    const glm::vec2 play = centre(find("Button - Play"));
    // Sampled 150 pixels right of the centre to stay clear of the label; the button must be more
    // than 300 pixels wide on the smallest screen for this to hit it.
    const Color amber = (*pixels)->pixel(static_cast<int>(play.x) + 150, static_cast<int>(play.y));
    EXPECT_GT(amber.r, 200);
    EXPECT_LT(amber.b, 100);
    EXPECT_LT((*pixels)->pixel(5, 5).r, 40);
    const ScreenRect chosen = ScreenRectOf(find("Toggle - 143").transform());
    // Two pixels in from the left edge and halfway down, where the thin ring runs and the rounded
    // corners do not reach.
    const Color ring =
        (*pixels)->pixel(static_cast<int>(chosen.x + 2), static_cast<int>(chosen.y + chosen.h / 2));
    EXPECT_GT(ring.r, 200);
}

INSTANTIATE_TEST_SUITE_P(Screens, Gallery,
                         testing::Values(ScreenInfo{2048, 1536, 264}, ScreenInfo{1920, 1080, 420},
                                         ScreenInfo{2640, 1200, 400}),
                         [](const testing::TestParamInfo<ScreenInfo>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // density is left out, and no two screens may share both width and
                             // height.
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
