#pragma once
// A screen of interface for tests: a World whose device screen is the tablet's (2048 x 1536, so a
// canvas unit is a device pixel), one overlay canvas, and an event system fed with synthetic
// fingers, one frame each, as the frame loop would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Image.h"
#include "engine/draw/ScreenView.h"
#include "engine/ui/events/EventSystem.h"

namespace uitest {

inline constexpr float kFrame = 1.0f / 64;
// Small enough that a test's drags are plainly past it, large enough that a tap's wobble is not.
inline constexpr float kDragThreshold = 10;

class UiFixture : public testing::Test {
  protected:
    UiFixture() {
        canvas.add<engine::Canvas>();
        events = &world.createObject("EventSystem").add<engine::EventSystem>();
        events->setDragThreshold(kDragThreshold);
        events->setTextInputSwitch([this](bool on) { textInput.push_back(on); });
        world.step(kFrame);
    }

    // A rectangle at `at` (canvas units from the centre of its parent, y up) with a picture that
    // catches touches.
    engine::Object& box(engine::Object& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                        bool picture = true) {
        engine::Object& o = parent.createChild(name);
        o.transform().setSize(size);
        o.transform().setAnchoredPosition(at);
        if (picture) o.add<engine::Image>();
        return o;
    }

    // The device pixel at the centre of an object's rectangle, plus `by` (device pixels, y down).
    static glm::vec2 screenAt(const engine::Object& o, glm::vec2 by = {0, 0}) {
        engine::ScreenRect r = engine::ScreenRectOf(o.transform());
        return glm::vec2{r.x + r.w / 2, r.y + r.h / 2} + by;
    }

    engine::TakenInput frame(std::vector<engine::InputEvent> input) {
        engine::TakenInput taken = events->process(input);
        world.step(kFrame);
        return taken;
    }
    engine::TakenInput down(glm::vec2 at, int finger = 0) { return frame({engine::PointerDown{finger, at}}); }
    engine::TakenInput move(glm::vec2 at, int finger = 0) { return frame({engine::PointerMove{finger, at}}); }
    engine::TakenInput up(glm::vec2 at, int finger = 0) { return frame({engine::PointerUp{finger, at}}); }
    void tap(glm::vec2 at) {
        down(at);
        up(at);
    }
    // Down at `from`, `steps` even moves to `to`, one a frame, then up there.
    void drag(glm::vec2 from, glm::vec2 to, int steps = 8, int finger = 0) {
        down(from, finger);
        for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps), finger);
        up(to, finger);
    }

    // Every start (true) and stop (false) of the platform's text input. It outlives the world, whose
    // teardown ends a running edit.
    std::vector<bool> textInput;
    engine::World world;
    engine::Object& canvas = world.createObject("Canvas");
    engine::EventSystem* events = nullptr;
};

}  // namespace uitest
