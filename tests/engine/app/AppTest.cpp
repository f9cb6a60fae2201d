#include "engine/app/App.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/FrameInput.h"
#include "engine/app/GestureInput.h"
#include "engine/core/World.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Image.h"
#include "engine/draw/ScreenView.h"
#include "engine/input/InputQueue.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/Handlers.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

constexpr float kFrame = 1.0f / 64;

std::string At(glm::vec2 p) {
    return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y));
}

// Hears the application's notices and every finger of the gestures.
class Listener : public Component {
  public:
    explicit Listener(Log& log) : log_(log) {}

    void OnBack() { log_.push_back("back event"); }
    void OnFingerDown(const gesture::FingerDown& e) {
        log_.push_back("gesture down " + std::to_string(e.finger) + " " + At(e.position));
    }
    void OnFingerUp(const gesture::FingerUp& e) { log_.push_back("gesture up " + std::to_string(e.finger)); }
    void OnDragBegin(const gesture::DragBegin& e) {
        log_.push_back("gesture drag " + std::to_string(e.finger));
    }
    void OnPinchBegin(const gesture::PinchBegin& e) { log_.push_back("gesture pinch " + At(e.first)); }

  protected:
    void awake() override {
        log_.push_back("awake");
        world().app().back.subscribe(this, &Listener::OnBack);
        GestureInput* g = GestureInput::of(world());
        g->fingerDown.subscribe(this, &Listener::OnFingerDown);
        g->fingerUp.subscribe(this, &Listener::OnFingerUp);
        g->dragBegin.subscribe(this, &Listener::OnDragBegin);
        g->pinchBegin.subscribe(this, &Listener::OnPinchBegin);
    }
    void update() override {
        // Input is handed on before any of the game's own updates.
        if (world().app().backPressedThisFrame()) log_.push_back("back seen in update");
    }
    void onPause(bool paused) override { log_.push_back(paused ? "pause" : "resume"); }
    void onQuit() override { log_.push_back("quit"); }
    void onDestroy() override { log_.push_back("destroy"); }

  private:
    Log& log_;
};

// A cell of a list: it hears its own presses and drags, and a list above it the wheel.
class Cell : public Component, public PressHandler, public DragHandler {
  public:
    explicit Cell(Log& log) : log_(log) {}
    void onPointerDown(PointerEvent& e) override { log_.push_back("ui down " + std::to_string(e.finger)); }
    void onBeginDrag(PointerEvent& e) override { log_.push_back("ui drag " + std::to_string(e.finger)); }
    void onDrag(PointerEvent&) override {}
    void onEndDrag(PointerEvent&) override {}

  private:
    Log& log_;
};

class List : public Component, public ScrollHandler {
  public:
    explicit List(Log& log) : log_(log) {}
    void onScroll(PointerEvent&) override { log_.push_back("ui scroll"); }

  private:
    Log& log_;
};

class AppTest : public testing::Test {
  protected:
    // A headless run of a tablet: the list's cell lies left of the centre, the rest is empty.
    std::unique_ptr<App> Open(DeviceScreen device = DeviceScreen::Tablet(), glm::ivec2 window = {0, 0}) {
        AppConfig config;
        config.device = device;
        config.headless = true;
        config.windowSize = window;
        config.audioDriver = "dummy";
        config.setup = [this](World& world) {
            world.registerScene("Test", [this](Scene& scene) {
                scene.createObject("Game").add<Listener>(log);
                Object& canvas = scene.createObject("Canvas");
                canvas.add<Canvas>();
                Object& list = canvas.createChild("List");
                list.transform().setSize({400, 400});
                list.transform().setAnchoredPosition({-500, 0});
                list.add<List>(log);
                Object& cell = list.createChild("Cell");
                cell.transform().setSize({400, 400});
                cell.add<Image>();
                cell.add<Cell>(log);
            });
            world.loadScene("Test");
        };
        auto opened = App::Open(std::move(config));
        EXPECT_TRUE(opened) << opened.message();
        return std::move(*opened);
    }

    // The log since the last look.
    Log Take() { return std::exchange(log, {}); }

    Log log;
};

TEST_F(AppTest, ARunStartsWithOneResumeAndEndsWithPauseThenQuit) {
    auto app = Open();
    ASSERT_TRUE(app);
    EXPECT_EQ(Take(), (Log{"awake", "resume"})) << "as on a device, one resume at start";
    app->step(kFrame);
    app->pause();
    app->pause();
    app->resume();
    app->resume();
    EXPECT_EQ(Take(), (Log{"pause", "resume"})) << "each change is told once";

    // Esc is the back key, raised inside the frame before the game's own updates.
    app->input().Push(KeyPress{Key::Back});
    app->step(kFrame);
    EXPECT_EQ(Take(), (Log{"back event", "back seen in update"}));

    // Closing the window (and SIGTERM, which SDL turns into the same request) saves first.
    SDL_Event close{};
    close.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    app->step(kFrame);
    EXPECT_TRUE(app->quitting());
    EXPECT_EQ(Take(), (Log{"pause", "quit"}));
    const double time = app->world().time().time;
    app->step(kFrame);
    EXPECT_EQ(app->world().time().time, time) << "no frame runs once the game has quit";
}

TEST_F(AppTest, MinimisingPausesAndRestoringResumes) {
    auto app = Open();
    ASSERT_TRUE(app);
    SDL_Window* window = app->window().sdl();
    if (!window) GTEST_SKIP() << "no SDL video driver: the headless surface has no window events";
    Take();
    auto send = [&](SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window);
        e.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    send(SDL_WINDOWEVENT_MINIMIZED);
    app->step(kFrame);
    EXPECT_TRUE(app->paused());
    send(SDL_WINDOWEVENT_RESTORED);
    app->step(kFrame);
    EXPECT_FALSE(app->paused());
    EXPECT_EQ(Take(), (Log{"pause", "resume"}));
}

TEST_F(AppTest, RestartMakesAFreshRun) {
    auto app = Open();
    ASSERT_TRUE(app);
    for (int i = 0; i < 10; ++i) app->step(kFrame);
    Handle<Object> game = app->world().find("Game");
    ASSERT_TRUE(game);
    app->world().random().range(0, 100);
    const int next = app->world().random().range(0, 1000);
    Take();

    app->restart();
    EXPECT_FALSE(game) << "the old run's objects are gone";
    EXPECT_EQ(Take(), (Log{"destroy", "awake", "resume"}));
    EXPECT_EQ(app->world().time().frameCount, 0u);
    app->world().random().range(0, 100);
    EXPECT_EQ(app->world().random().range(0, 1000), next) << "the same seed gives the same run";
    ASSERT_NE(FrameInput::of(app->world()), nullptr);
    ASSERT_NE(GestureInput::of(app->world()), nullptr);
}

// One frame hands a finger to the widgets first and the gesture recognizer second, so a cell's
// drag begins before the recognizer's drag of the same finger.
TEST_F(AppTest, WidgetsHearAFingerBeforeTheGestures) {
    auto app = Open();
    ASSERT_TRUE(app);
    app->step(kFrame);
    Take();
    const glm::vec2 cell = {1024 - 500, 768};
    app->input().Push(PointerDown{0, cell});
    app->step(kFrame);
    app->input().Push(PointerMove{0, cell + glm::vec2(60, 0)});
    app->step(kFrame);
    EXPECT_EQ(Take(), (Log{"ui down 0", "gesture down 0 524,768", "ui drag 0", "gesture drag 0"}));

    // The wheel over the list scrolls it; over empty screen it is a pinch of whatever lies there.
    app->input().Push(PointerUp{0, cell});
    app->step(kFrame);
    Take();
    app->input().Push(WheelTurn{cell, {0, 120}, 77});
    app->step(kFrame);
    EXPECT_EQ(Take(), (Log{"ui scroll"}));
    app->input().Push(WheelTurn{{1500, 300}, {0, 120}, 77});
    app->step(kFrame);
    EXPECT_EQ(Take(), (Log{"gesture pinch 1500,300"}));
}

TEST_F(AppTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    auto app = Open();
    ASSERT_TRUE(app);
    app->step(kFrame);
    Take();
    FrameInput* input = FrameInput::of(app->world());
    ASSERT_NE(input, nullptr);

    // Switched off while two fingers are down: the second is lifted where it is.
    app->input().Push(PointerDown{0, {1500, 300}});
    app->input().Push(PointerDown{1, {1600, 300}});
    app->step(kFrame);
    input->setMultiTouch(false);
    app->step(kFrame);
    EXPECT_EQ(Take(), (Log{"gesture down 0 1500,300", "gesture down 1 1600,300", "gesture pinch 1500,300",
                           "gesture up 1"}));

    // A new finger while the first is down is not followed, nor is its lift.
    app->input().Push(PointerDown{1, {1700, 300}});
    app->step(kFrame);
    app->input().Push(PointerUp{1, {1700, 300}});
    app->input().Push(PointerUp{0, {1500, 300}});
    app->step(kFrame);
    EXPECT_EQ(Take(), (Log{"gesture up 0"}));
    EXPECT_EQ(GestureInput::of(app->world())->fingersDown(), 0);

    // The interface's own switch counts the same.
    input->setMultiTouch(true);
    EventSystem::current(app->world())->setMultiTouch(false);
    app->input().Push(PointerDown{0, {1500, 300}});
    app->input().Push(PointerDown{1, {1600, 300}});
    app->step(kFrame);
    EXPECT_EQ(Take(), (Log{"gesture down 0 1500,300"}));
}

// A real mouse press in the window lands on the device pixel under it, letterbox and all.
TEST_F(AppTest, AMousePressLandsOnTheDevicePixelUnderIt) {
    auto app = Open(DeviceScreen::Phone(), {1024, 768});
    ASSERT_TRUE(app);
    app->step(kFrame);
    Take();
    if (!app->window().sdl()) GTEST_SKIP() << "no SDL video driver: the headless surface gets no mouse";
    // 1920 x 1080 in 1024 x 768: scaled by 8/15, 576 high, bars of 96 above and below.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = SDL_GetWindowID(app->window().sdl());
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 512;
    press.button.y = 96 + 144;
    SDL_Event inBar = press;
    inBar.button.y = 40;  // in the bar above the screen: nothing
    ASSERT_EQ(SDL_PushEvent(&inBar), 1);
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    app->step(kFrame);
    EXPECT_EQ(Take(), (Log{"gesture down 0 960,270"}));
}

TEST_F(AppTest, AFrameIsDrawnOnlyWhenSomethingChanged) {
    auto app = Open();
    ASSERT_TRUE(app);
    app->step(kFrame);
    EXPECT_TRUE(app->draw());
    app->step(kFrame);
    EXPECT_FALSE(app->draw()) << "nothing moved";
    app->world().find("/Canvas/List")->transform().setAnchoredPosition({-400, 0});
    app->step(kFrame);
    EXPECT_TRUE(app->draw());
    EXPECT_EQ(app->window().renderer().stats().presents, 2u);
}

}  // namespace
}  // namespace engine
