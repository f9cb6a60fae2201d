/*
 * Feeds made-up touches and wheel turns, with made-up times, to GestureInput and compares the
 * gestures that come out as lists of text lines. A Listener component subscribes to the gesture
 * events and writes a line for each one it hears; Frame clears the lines, processes one frame's
 * input and returns what was noted. Comparing whole lists checks the order of events and that
 * nothing extra was raised. The recognizer keeps its state between frames, so times must rise and
 * a frame's result depends on those before it.
 */
#include "engine/app/GestureInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// At 200 DPI a drag starts past 10 pixels and a tap travels at most 8.
constexpr float kDpi = 200;

// Cuts the fractions off, so 130.9 reads as 130; the tests use whole pixels.
std::string At(glm::vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

// A game component that hears every gesture, as the board and its pieces will.
class Listener : public Component {
  public:
    Lines lines;

    void OnFingerDown(const gesture::FingerDown& e) {
        note("down " + std::to_string(e.finger) + " " + At(e.position));
    }
    void OnFingerUp(const gesture::FingerUp& e) {
        note("up " + std::to_string(e.finger) + " " + At(e.position));
    }
    // Notes where the finger went down, not where it was when the drag was recognized.
    void OnDragBegin(const gesture::DragBegin& e) {
        note("drag " + std::to_string(e.finger) + " from " + At(e.start));
    }
    void OnDragMove(const gesture::DragMove& e) {
        note("move " + std::to_string(e.finger) + " by " + At(e.delta));
    }
    void OnDragEnd(const gesture::DragEnd& e) { note("end " + std::to_string(e.finger)); }
    void OnTap(const gesture::Tap& e) {
        note("tap " + std::to_string(e.finger) + " x" + std::to_string(e.count));
    }
    void OnLongPress(const gesture::LongPress& e) { note("long " + std::to_string(e.finger)); }
    void OnSwipe(const gesture::Swipe& e) { note("swipe " + std::to_string(e.finger)); }
    void OnScreenDragBegin(const gesture::ScreenDragBegin& e) { note("pan from " + At(e.start)); }
    void OnScreenDragMove(const gesture::ScreenDragMove& e) { note("pan by " + At(e.delta)); }
    void OnScreenDragEnd(const gesture::ScreenDragEnd&) { note("pan end"); }
    // The wheel has one pointer, so its pinch reports the same point twice; the suffix tells it
    // from a pinch of two fingers.
    void OnPinchBegin(const gesture::PinchBegin& e) {
        note("pinch " + At(e.first) + " " + At(e.second) + (e.wheel ? " by the wheel" : ""));
    }
    void OnPinchMove(const gesture::PinchMove& e) {
        note("pinch by " + std::to_string(static_cast<int>(e.delta)));
    }
    void OnPinchEnd(const gesture::PinchEnd&) { note("pinch end"); }
    void OnAnyFingerUp(const gesture::AnyFingerUp& e) { note("lift " + std::to_string(e.finger)); }

  protected:
    // Needs a GestureInput in the world already. No test steps the world, so these subscriptions
    // must be in place by the time the component has been added. A handler left out here would
    // leave its lines missing from every list.
    void awake() override {
        GestureInput* g = GestureInput::of(world());
        g->fingerDown.subscribe(this, &Listener::OnFingerDown);
        g->fingerUp.subscribe(this, &Listener::OnFingerUp);
        g->dragBegin.subscribe(this, &Listener::OnDragBegin);
        g->dragMove.subscribe(this, &Listener::OnDragMove);
        g->dragEnd.subscribe(this, &Listener::OnDragEnd);
        g->tap.subscribe(this, &Listener::OnTap);
        g->longPress.subscribe(this, &Listener::OnLongPress);
        g->swipe.subscribe(this, &Listener::OnSwipe);
        g->screenDragBegin.subscribe(this, &Listener::OnScreenDragBegin);
        g->screenDragMove.subscribe(this, &Listener::OnScreenDragMove);
        g->screenDragEnd.subscribe(this, &Listener::OnScreenDragEnd);
        g->pinchBegin.subscribe(this, &Listener::OnPinchBegin);
        g->pinchMove.subscribe(this, &Listener::OnPinchMove);
        g->pinchEnd.subscribe(this, &Listener::OnPinchEnd);
        g->anyFingerUp.subscribe(this, &Listener::OnAnyFingerUp);
    }

  private:
    void note(std::string line) { lines.push_back(std::move(line)); }
};

class GestureInputTest : public testing::Test {
  protected:
    // The order matters: GestureInput is added first because the Listener looks it up when it
    // awakes.
    GestureInputTest() {
        Object& engineObject = world_.createObject("Engine");
        engineObject.dontDestroyOnLoad();
        gestures_ = &engineObject.add<GestureInput>(GestureThresholds::ForDpi(kDpi));
        listener_ = &world_.createObject("Board").add<Listener>();
    }

    // One frame's input at time t; answers what the listener heard in it.
    Lines Frame(double t, std::vector<InputEvent> input = {}) {
        // Cleared before the input is processed, so the answer holds this frame's events alone.
        listener_->lines.clear();
        gestures_->process(input, t);
        return listener_->lines;
    }

    // Owns the objects whose components the two raw pointers below refer to.
    World world_;
    GestureInput* gestures_ = nullptr;
    Listener* listener_ = nullptr;
};

TEST_F(GestureInputTest, EveryRecognizerEventReachesItsSubscribers) {
    EXPECT_EQ(Frame(0.0, {PointerDown{0, {100, 100}}}), (Lines{"down 0 100,100"}));
    // 30 pixels is past the 10 that start a drag. The frame that starts it reports no move; the
    // next one counts from 130, so going to 140 is a move by 10.
    EXPECT_EQ(Frame(0.1, {PointerMove{0, {130, 100}}}), (Lines{"drag 0 from 100,100", "pan from 100,100"}));
    EXPECT_EQ(Frame(0.15, {PointerMove{0, {140, 100}}}), (Lines{"move 0 by 10,0", "pan by 10,0"}));
    // The second finger turns the pan into a pinch, and the pan ends first. The pinch starts from
    // where finger 0 is now, 140, not from where it went down.
    EXPECT_EQ(Frame(0.2, {PointerDown{1, {300, 100}}}),
              (Lines{"down 1 300,100", "pan end", "pinch 140,100 300,100"}));
    // The fingers go from 160 to 200 pixels apart, so the pinch reports 40 at once, while finger
    // 1's own drag only begins.
    EXPECT_EQ(Frame(0.3, {PointerMove{1, {340, 100}}}), (Lines{"drag 1 from 300,100", "pinch by 40"}));
    EXPECT_EQ(Frame(0.35, {PointerMove{1, {350, 100}}}), (Lines{"move 1 by 10,0", "pinch by 10"}));
    EXPECT_EQ(Frame(0.4, {PointerUp{1, {350, 100}}}),
              (Lines{"end 1", "pinch end", "up 1 350,100", "lift 1"}));
    // The finger left over does not start a new pan, and having dragged it raises no tap.
    EXPECT_EQ(Frame(0.5, {PointerUp{0, {140, 100}}}), (Lines{"end 0", "up 0 140,100", "lift 0"}));
    // A finger held still is a long press once its time has come, without any input.
    Frame(1.0, {PointerDown{2, {50, 50}}});
    // Held for 0.6 s by now; an empty frame is enough to raise the event.
    EXPECT_EQ(Frame(1.6), (Lines{"long 2"}));
}

TEST_F(GestureInputTest, TapsCountTheirRowWhenEveryTapIsRaised) {
    // Returns the lines of the lifting frame; the "down" line belongs to the frame before and is
    // dropped.
    auto tapAt = [&](double t) {
        Frame(t, {PointerDown{0, {10, 10}}});
        return Frame(t + 0.05, {PointerUp{0, {10, 10}}});
    };
    EXPECT_EQ(tapAt(0.0), (Lines{"up 0 10,10", "tap 0 x1", "lift 0"}));
    EXPECT_EQ(tapAt(0.2), (Lines{"up 0 10,10", "tap 0 x1", "lift 0"})) << "a row of one, started again";
    gestures_->setTapOnEveryTap(true);
    EXPECT_TRUE(gestures_->tapOnEveryTap());
    EXPECT_EQ(tapAt(5.0), (Lines{"up 0 10,10", "tap 0 x1", "lift 0"}));
    // 0.2 s after the last tap, as in the second pair above, but with the setting on the count
    // goes up to 2. The tap at 5.0 came too long after the earlier ones to join their row.
    EXPECT_EQ(tapAt(5.2), (Lines{"up 0 10,10", "tap 0 x2", "lift 0"}));
}

// The wheel over the board is a pinch about the pointer: no finger goes down, so no piece is
// lifted or turned, and once the wheel rests the pinch ends with a lift that springs the board
// back.
TEST_F(GestureInputTest, TheWheelPinchesAboutThePointerAndEndsWhenItRests) {
    // The pinch begins and moves in the same frame, so the first turn is not lost. The amount
    // reported is the event's last value, 77, not the 120 of the turn.
    EXPECT_EQ(Frame(0.0, {WheelTurn{{500, 400}, {0, 120}, 77}}),
              (Lines{"pinch 500,400 500,400 by the wheel", "pinch by 77"}));
    EXPECT_EQ(Frame(0.1, {WheelTurn{{510, 400}, {0, -120}, -77}}), (Lines{"pinch by -77"}));
    EXPECT_EQ(Frame(0.3), Lines{}) << "resting less than the time it takes";
    // The last turn was at 0.1, so 0.2 s of rest was too short and 0.3 s is enough. The lift
    // carries -1 since no finger took part.
    EXPECT_EQ(Frame(0.4), (Lines{"pinch end", "lift -1"}));
    EXPECT_EQ(Frame(0.5, {WheelTurn{{500, 400}, {120, 0}, 0}}), Lines{}) << "a sideways turn is no pinch";

    // A finger that comes down takes the pinch over; while it is down the wheel does nothing.
    Frame(1.0, {WheelTurn{{500, 400}, {0, 120}, 77}});
    // Just 0.1 s after the turn, so it is the finger and not the rest that ends the pinch, and the
    // end comes before the "down".
    EXPECT_EQ(Frame(1.1, {PointerDown{0, {20, 20}}}), (Lines{"pinch end", "lift -1", "down 0 20,20"}));
    EXPECT_EQ(Frame(1.2, {WheelTurn{{500, 400}, {0, 120}, 77}}), Lines{});
}

}  // namespace
}  // namespace engine
