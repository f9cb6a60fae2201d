/*
 * Checks how a screen's size and density decide whether it is a phone, and how a headless window
 * reports events, draws, maps pointers and takes an icon. The event tests open a window, push
 * events into SDL's queue and call pump, which returns what concerns the window and can hand other
 * events to a callback. That queue belongs to the whole process, so anything left in it would show
 * up in a later pump.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/DeviceScreen.h"

namespace engine {
namespace {

TEST(DeviceScreen, PhysicalSizeFromDensityTellsPhonesApart) {
    struct Case {
        DeviceScreen screen;
        float diagonal;
        bool phone;
    };
    // The diagonal in pixels divided by the density gives the inches: 1280 x 800 has about 1509
    // pixels, and 1509 / 160 is 9.43. The 6.580 and 6.443 rows hold the phone limit between them,
    // so moving it past either one fails here. A density of 0 divides by one instead, leaving the
    // 932.952 pixels as inches.
    const Case cases[] = {
        {DeviceScreen::Tablet(), 9.697f, false},  // 2560 pixels of diagonal at 264
        {DeviceScreen::Phone(), 5.245f, true},    // 2203 at 420
        {{1280, 800, 160}, 9.434f, false},       {{2400, 1080, 400}, 6.580f, false},  // just over the line
        {{2340, 1080, 400}, 6.443f, true},                                            // just under it
        {{800, 480, 0}, 932.952f, false},  // no density given: one dot an inch, not a crash
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.screen.diagonalInches(), c.diagonal, 0.01f) << c.screen.width << "x" << c.screen.height;
        EXPECT_EQ(c.screen.isPhone(), c.phone) << c.screen.width << "x" << c.screen.height;
    }
    EXPECT_NEAR(DeviceScreen::Tablet().widthInches(), 7.758f, 0.01f);
}

// SDL_PushEvent copies the event and returns 1 once it is queued, 0 if a filter dropped it. A
// failed ASSERT returns from this helper only, so the calling test still runs on.
void Push(const SDL_Event& e) {
    ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&e)), 1) << SDL_GetError();
}

SDL_Event WindowEventFor(Uint32 id, SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = what;
    return e;
}

// Both codes are filled in, as for a real key press, so the result does not hinge on which of them
// the window looks at.
SDL_Event Key(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    return e;
}

TEST(DesktopWindow, ReportsWindowEventsAndPassesTheRestOn) {
    WindowOptions options;
    options.headless = true;
    options.vsync = false;
    options.size = {400, 300};
    auto opened = DesktopWindow::Open(options);
    ASSERT_TRUE(opened) << opened.message();
    auto& window = **opened;
    ASSERT_NE(window.sdl(), nullptr);
    // Without this, events from opening would be counted among the four expected below.
    window.pump();  // whatever opening the window queued
    const Uint32 id = SDL_GetWindowID(window.sdl());

    Push(WindowEventFor(id, SDL_WINDOWEVENT_MINIMIZED));
    Push(WindowEventFor(id, SDL_WINDOWEVENT_MINIMIZED));  // said twice: paused once
    Push(WindowEventFor(id, SDL_WINDOWEVENT_RESTORED));
    Push(WindowEventFor(id, SDL_WINDOWEVENT_RESTORED));      // an un-maximise: no second resume
    // The wrong id must not close this window, yet the event is not lost: it is the first of the
    // two that reach the callback.
    Push(WindowEventFor(id + 1000, SDL_WINDOWEVENT_CLOSE));  // another window's
    Push(Key(SDL_SCANCODE_ESCAPE));
    Push(Key(SDL_SCANCODE_F11));
    Push(WindowEventFor(id, SDL_WINDOWEVENT_CLOSE));
    std::vector<SDL_Event> passed;
    // Four reports come from eight events. The repeated minimise and restore vanish, F11 is used
    // up by the full screen switch, and only the other window's event and Escape are passed on.
    const auto events = window.pump([&](const SDL_Event& e) { passed.push_back(e); });

    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, WindowEventKind::Minimised);
    EXPECT_EQ(events[1].kind, WindowEventKind::Restored);
    EXPECT_EQ(events[2].kind, WindowEventKind::FullScreenChanged);
    EXPECT_TRUE(events[2].fullScreen);
    EXPECT_TRUE(window.fullScreen());
    EXPECT_EQ(events[3].kind, WindowEventKind::CloseRequested);
    ASSERT_EQ(passed.size(), 2u);
    EXPECT_EQ(passed[0].type, SDL_WINDOWEVENT);
    EXPECT_EQ(passed[1].key.keysym.scancode, SDL_SCANCODE_ESCAPE);

    Push(Key(SDL_SCANCODE_F11));
    const auto back = window.pump();
    // Switching full screen also resizes the window, reported when the window system says so.
    const auto toggled = std::find_if(back.begin(), back.end(), [](const WindowEvent& e) {
        return e.kind == WindowEventKind::FullScreenChanged;
    });
    // Must stop the test here, because the lines below read through the iterator.
    ASSERT_NE(toggled, back.end());
    EXPECT_FALSE(toggled->fullScreen);
    EXPECT_FALSE(window.fullScreen());
}

TEST(DesktopWindow, HeadlessSurfaceDrawsWithoutAVideoDriverAndEndsOnQuit) {
    WindowOptions options;
    options.headless = true;
    options.software = true;
    options.device = DeviceScreen::Phone();
    // The fit takes the smaller ratio, 960 / 1920 = 0.5 against 720 / 1080 = 0.67. The picture is
    // then 960 x 540, which leaves (720 - 540) / 2 = 90 rows for each bar.
    options.size = {960, 720};  // 4:3 around a 16:9 phone
    auto opened = DesktopWindow::Open(options);
    ASSERT_TRUE(opened) << opened.message();
    auto& window = **opened;
    // With software set there is no SDL window at all, unlike the headless window in the test
    // above, so callers must expect null here.
    EXPECT_EQ(window.sdl(), nullptr);
    EXPECT_EQ(window.size(), glm::ivec2(960, 720));
    EXPECT_FLOAT_EQ(window.fit().scale, 0.5f);
    DrawList list;
    list.rect({0, 0, 1920, 1080}, Color{0, 0, 255, 255});
    EXPECT_TRUE(window.renderer().draw(list));
    auto frame = window.renderer().readWindow();
    ASSERT_TRUE(frame) << frame.message();
    EXPECT_EQ((*frame)->pixel(480, 80), colors::kBlack);  // bars of 90 above and below
    EXPECT_EQ((*frame)->pixel(480, 360), (Color{0, 0, 255, 255}));
    // Mouse and fingers land on the device's screen through the same fit.
    EXPECT_EQ(window.pointerToDevice({480, 360}), glm::vec2(960, 540));
    EXPECT_EQ(window.pointerToDevice({0, 90}), glm::vec2(0, 0));
    EXPECT_EQ(window.fingerToDevice({1, 0.5f}), glm::vec2(1920, 540));
    window.resize({1920, 1080});
    EXPECT_EQ(window.size(), glm::ivec2(1920, 1080));
    EXPECT_FLOAT_EQ(window.fit().scale, 1.0f);

    // A quit event carries no window id, so it can ask even a surface without an SDL window to
    // close. It is the only report expected: the resize above adds none.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    const auto events = window.pump();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, WindowEventKind::CloseRequested);
}

TEST(DesktopWindow, IconFromAPngAndAClearErrorForABadOne) {
    // Named for this process: other builds may run the same test at the same time.
    const auto dir = std::filesystem::temp_directory_path() / ("tessora-icon-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "icon.png").string();
    ASSERT_TRUE(Texture::Create(32, 32, Color{200, 150, 40, 255})->savePng(good));
    WindowOptions options;
    options.headless = true;
    options.vsync = false;
    options.size = {64, 48};
    options.iconPath = (dir / "missing.png").string();  // a warning, not a failure to open
    auto opened = DesktopWindow::Open(options);
    ASSERT_TRUE(opened) << opened.message();
    EXPECT_TRUE((*opened)->setIcon(good));
    // The same missing path that opening put up with is an error when asked for directly, and the
    // message has to name the file.
    const platform::Status bad = (*opened)->setIcon((dir / "missing.png").string());
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.message().find("missing.png"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
