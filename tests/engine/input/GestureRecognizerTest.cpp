/*
 * Plays scripted and random finger input into the gesture recognizer and checks the events that
 * come out. Each scripted step names an action, a time in seconds and the exact events it must
 * raise; Play() feeds the steps in order to one recognizer through Run(), which turns the events
 * into text for comparison. The scripts cover taps, long presses, drags, swipes, pinches and stray
 * input. The last test drops exact expectations for rules that must hold over any input, and
 * checks that the same input replays identically.
 */
#include "engine/input/GestureRecognizer.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace engine;
using Lines = std::vector<std::string>;

// At 200 DPI: a drag starts past 10 pixels, a tap travels at most 8, a double tap lands within
// 40 pixels, a swipe is 800 pixels per second.
constexpr float kDpi = 200;

enum class Op { Down, Move, Up, Update };

// One step of a script: what the finger does, when, and every event the step must raise.
struct Step {
    Op op;
    int finger;
    float x, y;
    double time;
    // Compared whole and in order, so an empty list asserts that the step raises nothing, and a
    // change in the order of events fails as much as a missing one.
    Lines expected;
};

Step D(int f, float x, float y, double t, Lines e) {
    return {Op::Down, f, x, y, t, std::move(e)};
}
Step M(int f, float x, float y, double t, Lines e) {
    return {Op::Move, f, x, y, t, std::move(e)};
}
Step U(int f, float x, float y, double t, Lines e) {
    return {Op::Up, f, x, y, t, std::move(e)};
}
// The finger and position are fillers: Run() passes only the time on for an update.
Step T(double t, Lines e) {
    return {Op::Update, 0, 0, 0, t, std::move(e)};
}

Lines Run(GestureRecognizer& r, const Step& s) {
    std::vector<GestureEvent> events;
    switch (s.op) {
        case Op::Down:
            events = r.Down(s.finger, {s.x, s.y}, s.time);
            break;
        case Op::Move:
            events = r.Move(s.finger, {s.x, s.y}, s.time);
            break;
        case Op::Up:
            events = r.Up(s.finger, {s.x, s.y}, s.time);
            break;
        case Op::Update:
            events = r.Update(s.time);
            break;
    }
    // Comparing descriptions keeps the scripts readable, but it also ties them to the wording and
    // number format of Describe().
    Lines lines;
    for (const auto& e : events) lines.push_back(Describe(e));
    return lines;
}

struct Script {
    const char* name;
    int requiredTaps;
    bool everyTap;
    std::vector<Step> steps;
};

// Each script gets a recognizer of its own, so no finger, tap row or drag carries over from the
// one before. A mismatch does not stop the script; as later steps depend on earlier ones, look at
// the first failing step first.
void Play(const Script& script) {
    GestureRecognizer r(GestureThresholds::ForDpi(kDpi));
    r.SetRequiredTaps(script.requiredTaps);
    r.SetTapOnEveryTap(script.everyTap);
    for (size_t i = 0; i < script.steps.size(); ++i) {
        EXPECT_EQ(Run(r, script.steps[i]), script.steps[i].expected) << script.name << ", step " << i;
    }
}

// A tap must be both short and still. Moving by 3,4 is 5 pixels, within the 8 allowed, and raises
// a tap; wandering by 7,6 is about 9.2, past the tap distance but short of the 10 a drag needs, so
// neither is raised. Coming back to the start before the lift does not restore the tap, so the
// furthest point counts and not only the final one.
TEST(GestureRecognizer, TapsAndLongPresses) {
    // Where two taps are required and not every tap is raised, the first tap shows up only as
    // finger-down and finger-up. The second joins the row if it lands soon and near enough: 0.25 s
    // after the lift and 30 pixels away does, 0.35 s or 50 pixels does not. The row belongs to the
    // screen, not to a finger: with every tap raised, finger 1 continues finger 0's row, and the
    // count runs on past the required two. A long press is due at 0.5 s.
    const Script scripts[] = {
        {"a short still touch is a tap",
         1,
         false,
         {D(0, 100, 100, 0, {"finger-down 0 at 100,100"}),
          U(0, 103, 104, 0.1,
            {"finger-up 0 at 103,104 after 0.1", "tap 0 at 103,104 count 1", "any-finger-up 0 at 103,104"})}},
        {"held too long is no tap",
         1,
         false,
         {D(0, 100, 100, 0, {"finger-down 0 at 100,100"}),
          U(0, 100, 100, 0.35, {"finger-up 0 at 100,100 after 0.35", "any-finger-up 0 at 100,100"})}},
        {"wandering past the tap distance is no tap, though not yet a drag",
         1,
         false,
         {D(0, 100, 100, 0, {"finger-down 0 at 100,100"}), M(0, 107, 106, 0.05, {}),
          U(0, 100, 100, 0.1, {"finger-up 0 at 100,100 after 0.1", "any-finger-up 0 at 100,100"})}},
        {"a double tap raises one tap of count 2",
         2,
         false,
         {D(0, 100, 100, 0, {"finger-down 0 at 100,100"}),
          U(0, 100, 100, 0.1, {"finger-up 0 at 100,100 after 0.1", "any-finger-up 0 at 100,100"}),
          D(0, 130, 100, 0.35, {"finger-down 0 at 130,100"}),
          U(0, 130, 100, 0.4,
            {"finger-up 0 at 130,100 after 0.05", "tap 0 at 130,100 count 2", "any-finger-up 0 at 130,100"}),
          // the row started again: a third tap is the first of a new row
          D(0, 130, 100, 0.5, {"finger-down 0 at 130,100"}),
          U(0, 130, 100, 0.55, {"finger-up 0 at 130,100 after 0.05", "any-finger-up 0 at 130,100"})}},
        {"taps too far apart in time or place never make a double tap",
         2,
         false,
         {D(0, 100, 100, 0, {"finger-down 0 at 100,100"}),
          U(0, 100, 100, 0.1, {"finger-up 0 at 100,100 after 0.1", "any-finger-up 0 at 100,100"}),
          D(0, 100, 100, 0.45, {"finger-down 0 at 100,100"}),  // 0.35 s after the lift
          U(0, 100, 100, 0.5, {"finger-up 0 at 100,100 after 0.05", "any-finger-up 0 at 100,100"}),
          D(0, 150, 100, 0.6, {"finger-down 0 at 150,100"}),  // 50 pixels away
          U(0, 150, 100, 0.65, {"finger-up 0 at 150,100 after 0.05", "any-finger-up 0 at 150,100"})}},
        {"with every tap raised, each tap counts the row so far",
         2,
         true,
         {D(0, 10, 10, 0, {"finger-down 0 at 10,10"}),
          U(0, 10, 10, 0.1,
            {"finger-up 0 at 10,10 after 0.1", "tap 0 at 10,10 count 1", "any-finger-up 0 at 10,10"}),
          D(1, 12, 10, 0.2, {"finger-down 1 at 12,10"}),
          U(1, 12, 10, 0.3,
            {"finger-up 1 at 12,10 after 0.1", "tap 1 at 12,10 count 2", "any-finger-up 1 at 12,10"}),
          D(0, 10, 12, 0.4, {"finger-down 0 at 10,12"}),
          U(0, 10, 12, 0.5,
            {"finger-up 0 at 10,12 after 0.1", "tap 0 at 10,12 count 3", "any-finger-up 0 at 10,12"})}},
        {"a still finger long-presses once, and may drag afterwards",
         1,
         false,
         {D(0, 100, 100, 0, {"finger-down 0 at 100,100"}), T(0.49, {}), T(0.5, {"long-press 0 at 100,100"}),
          T(0.9, {}),
          M(0, 120, 100, 1.0,
            {"drag-begin 0 at 120,100 from 100,100", "screen-drag-begin at 120,100 from 100,100"}),
          U(0, 120, 100, 2.0,
            {"drag-end 0 at 120,100", "screen-drag-end at 120,100", "finger-up 0 at 120,100 after 2",
             "any-finger-up 0 at 120,100"})}},
        {"a long press falls due at the next step, before that step's own events",
         1,
         false,
         {D(0, 100, 100, 0, {"finger-down 0 at 100,100"}),
          U(0, 100, 100, 0.6,
            {"long-press 0 at 100,100", "finger-up 0 at 100,100 after 0.6", "any-finger-up 0 at 100,100"})}},
        {"a finger that starts dragging never long-presses",
         1,
         false,
         {D(0, 0, 0, 0, {"finger-down 0 at 0,0"}),
          M(0, 11, 0, 0.2, {"drag-begin 0 at 11,0 from 0,0", "screen-drag-begin at 11,0 from 0,0"}),
          T(1.0, {})}},
    };
    for (const auto& s : scripts) Play(s);
}

// A drag starts when the distance from the touch point exceeds the threshold: 6,8 is exactly 10
// and raises nothing, 9,12 is 15 and begins. The beginning reports where the finger is and where
// it landed; only later movement is reported as steps, such as 19 - 9 = 10. A lone finger raises
// each drag event twice, once for itself and once for the screen, the finger's first.
TEST(GestureRecognizer, DragsAndSwipes) {
    // Swipe speed is taken from the latest movement, not from the whole drag. Going from 50 to 150
    // between 0.05 and 0.1 s is 100 / 0.05 = 2000 pixels per second, though the average is 1500.
    // The slow drag with a flick averages under 100 and still swipes at 2000; the one that rests
    // before the lift does not swipe. Up is negative y. On the lift, the swipe comes after
    // finger-up and before any-finger-up.
    const Script scripts[] = {
        {"a drag begins only past the threshold and moves by each step",
         1,
         false,
         {D(0, 0, 0, 0, {"finger-down 0 at 0,0"}), M(0, 6, 8, 0.1, {}),  // exactly 10 pixels: not past
          M(0, 9, 12, 0.2, {"drag-begin 0 at 9,12 from 0,0", "screen-drag-begin at 9,12 from 0,0"}),
          M(0, 19, 12, 0.3, {"drag-move 0 at 19,12 by 10,0", "screen-drag-move at 19,12 by 10,0"}),
          M(0, 19, 12, 0.4, {}),  // no movement, no event
          U(0, 19, 12, 1.0,
            {"drag-end 0 at 19,12", "screen-drag-end at 19,12", "finger-up 0 at 19,12 after 1",
             "any-finger-up 0 at 19,12"})}},
        {"the lift's position is a last move",
         1,
         false,
         {D(0, 0, 0, 0, {"finger-down 0 at 0,0"}),
          U(0, 0, 30, 0.2,
            {"drag-begin 0 at 0,30 from 0,0", "screen-drag-begin at 0,30 from 0,0", "drag-end 0 at 0,30",
             "screen-drag-end at 0,30", "finger-up 0 at 0,30 after 0.2", "any-finger-up 0 at 0,30"})}},
        {"a quick drag is a swipe",
         1,
         false,
         {D(0, 0, 0, 0, {"finger-down 0 at 0,0"}),
          M(0, 50, 0, 0.05, {"drag-begin 0 at 50,0 from 0,0", "screen-drag-begin at 50,0 from 0,0"}),
          M(0, 150, 0, 0.1, {"drag-move 0 at 150,0 by 100,0", "screen-drag-move at 150,0 by 100,0"}),
          U(0, 150, 0, 0.1,
            {"drag-end 0 at 150,0", "screen-drag-end at 150,0", "finger-up 0 at 150,0 after 0.1",
             "swipe 0 from 0,0 right at 2000,0", "any-finger-up 0 at 150,0"})}},
        {"a slow drag ending in a flick upwards is a swipe",
         1,
         false,
         {D(0, 100, 500, 0, {"finger-down 0 at 100,500"}),
          M(0, 100, 480, 0.4,
            {"drag-begin 0 at 100,480 from 100,500", "screen-drag-begin at 100,480 from 100,500"}),
          M(0, 100, 460, 1.4, {"drag-move 0 at 100,460 by 0,-20", "screen-drag-move at 100,460 by 0,-20"}),
          U(0, 100, 360, 1.45,
            {"drag-move 0 at 100,360 by 0,-100", "screen-drag-move at 100,360 by 0,-100",
             "drag-end 0 at 100,360", "screen-drag-end at 100,360", "finger-up 0 at 100,360 after 1.45",
             "swipe 0 from 100,500 up at 0,-2000", "any-finger-up 0 at 100,360"})}},
        {"a quick drag that stops before the lift is no swipe",
         1,
         false,
         {D(0, 0, 0, 0, {"finger-down 0 at 0,0"}),
          M(0, 200, 0, 0.05, {"drag-begin 0 at 200,0 from 0,0", "screen-drag-begin at 200,0 from 0,0"}),
          U(0, 200, 0, 0.5,
            {"drag-end 0 at 200,0", "screen-drag-end at 200,0", "finger-up 0 at 200,0 after 0.5",
             "any-finger-up 0 at 200,0"})}},
    };
    for (const auto& s : scripts) Play(s);
}

// Pinch steps are changes of distance since the last report, not since the start. The fingers
// begin 300,400 apart, which is 500; moving one to 700,900 makes it 1000, a step of 500, and
// bringing the other to 400,500 makes it 500 again, a step of -500. Each finger's own drag runs on
// beside the pinch, while the screen's drag ends before the pinch begins and stays off until all
// fingers have been lifted.
TEST(GestureRecognizer, PinchesAndFingerOrder) {
    // Pinch fingers are listed in the order they landed, so finger 1 comes first if it was down
    // first. When one of three fingers lifts, its pinch ends before its finger-up, and a new pinch
    // between the other two begins after any-finger-up. That one starts 100,50 apart, about
    // 111.8034, and shrinks to 50, hence -61.8034. A finger that has been part of a pinch raises
    // no tap, long press or swipe when it is left alone.
    const Script scripts[] = {
        {"two fingers pinch by the change of their distance; a lifted finger ends the pinch",
         1,
         false,
         {D(0, 100, 100, 0, {"finger-down 0 at 100,100"}),
          D(1, 400, 500, 0.05, {"finger-down 1 at 400,500", "pinch-begin 100,100 400,500"}),  // 500 apart
          M(1, 700, 900, 0.1, {"drag-begin 1 at 700,900 from 400,500", "pinch-move 100,100 700,900 by 500"}),
          M(0, 400, 500, 0.15,
            {"drag-begin 0 at 400,500 from 100,100", "pinch-move 400,500 700,900 by -500"}),
          U(1, 700, 900, 0.3,
            {"drag-end 1 at 700,900", "pinch-end 400,500 700,900", "finger-up 1 at 700,900 after 0.25",
             "any-finger-up 1 at 700,900"}),
          // the finger left behind drags on, but the screen's one-finger drag stays off
          M(0, 410, 500, 0.35, {"drag-move 0 at 410,500 by 10,0"}),
          U(0, 410, 500, 0.4,
            {"drag-end 0 at 410,500", "finger-up 0 at 410,500 after 0.4", "any-finger-up 0 at 410,500"}),
          // with the screen free again, one finger pans again
          D(0, 0, 0, 1.0, {"finger-down 0 at 0,0"}),
          M(0, 20, 0, 1.1, {"drag-begin 0 at 20,0 from 0,0", "screen-drag-begin at 20,0 from 0,0"})}},
        {"the pinch's first finger is the first one down, whatever its index",
         1,
         false,
         {D(1, 0, 0, 0, {"finger-down 1 at 0,0"}),
          D(0, 30, 40, 0.1, {"finger-down 0 at 30,40", "pinch-begin 0,0 30,40"}),
          M(0, 60, 80, 0.2, {"drag-begin 0 at 60,80 from 30,40", "pinch-move 0,0 60,80 by 50"}),
          U(1, 0, 0, 0.3,
            {"pinch-end 0,0 60,80", "finger-up 1 at 0,0 after 0.3", "any-finger-up 1 at 0,0"})}},
        {"two fingers down together never tap, long-press or swipe",
         1,
         false,
         {D(0, 0, 0, 0, {"finger-down 0 at 0,0"}),
          D(1, 100, 0, 0, {"finger-down 1 at 100,0", "pinch-begin 0,0 100,0"}), T(1.0, {}),
          U(0, 0, 0, 1.0, {"pinch-end 0,0 100,0", "finger-up 0 at 0,0 after 1", "any-finger-up 0 at 0,0"}),
          U(1, 300, 0, 1.01,
            {"drag-begin 1 at 300,0 from 100,0", "drag-end 1 at 300,0", "finger-up 1 at 300,0 after 1.01",
             "any-finger-up 1 at 300,0"})}},
        {"a third finger stays out of the pinch until a pinch finger is lifted",
         1,
         false,
         {D(0, 0, 0, 0, {"finger-down 0 at 0,0"}),
          D(1, 100, 0, 0.1, {"finger-down 1 at 100,0", "pinch-begin 0,0 100,0"}),
          D(2, 200, 0, 0.2, {"finger-down 2 at 200,0"}),
          M(2, 200, 50, 0.3, {"drag-begin 2 at 200,50 from 200,0"}),
          U(0, 0, 0, 0.4,
            {"pinch-end 0,0 100,0", "finger-up 0 at 0,0 after 0.4", "any-finger-up 0 at 0,0",
             "pinch-begin 100,0 200,50"}),
          M(2, 100, 50, 0.5, {"drag-move 2 at 100,50 by -100,0", "pinch-move 100,0 100,50 by -61.8034"})}},
        {"a drag becomes a pinch when a second finger lands",
         1,
         false,
         {D(0, 0, 0, 0, {"finger-down 0 at 0,0"}),
          M(0, 20, 0, 0.1, {"drag-begin 0 at 20,0 from 0,0", "screen-drag-begin at 20,0 from 0,0"}),
          M(0, 30, 0, 0.2, {"drag-move 0 at 30,0 by 10,0", "screen-drag-move at 30,0 by 10,0"}),
          D(1, 30, 40, 0.3, {"finger-down 1 at 30,40", "screen-drag-end at 30,0", "pinch-begin 30,0 30,40"}),
          M(0, 30, -30, 0.4, {"drag-move 0 at 30,-30 by 0,-30", "pinch-move 30,-30 30,40 by 30"}),
          U(1, 30, 40, 0.5,
            {"pinch-end 30,-30 30,40", "finger-up 1 at 30,40 after 0.2", "any-finger-up 1 at 30,40"}),
          M(0, 40, -30, 0.6, {"drag-move 0 at 40,-30 by 10,0"}),
          U(0, 40, -30, 1.5,
            {"drag-end 0 at 40,-30", "finger-up 0 at 40,-30 after 1.5", "any-finger-up 0 at 40,-30"})}},
    };
    for (const auto& s : scripts) Play(s);
}

TEST(GestureRecognizer, StrayInputAndTimeGoingBack) {
    // Lifting or moving a finger that is not down raises nothing. The second landing of finger 0
    // is ignored along with its position: had 50,50 been taken, the lift at 10,10 would be a long
    // way off and no tap. The lift's time lies before the landing's, and the time held comes out
    // as 0 rather than -0.5.
    const Script script{
        "stray input",
        1,
        false,
        {U(3, 0, 0, 0, {}), M(3, 5, 5, 0, {}), D(0, 10, 10, 1.0, {"finger-down 0 at 10,10"}),
         D(0, 50, 50, 1.0, {}),  // already down
         // a clock that steps back counts as standing still
         U(0, 10, 10, 0.5,
           {"finger-up 0 at 10,10 after 0", "tap 0 at 10,10 count 1", "any-finger-up 0 at 10,10"})}};
    Play(script);
}

// Random fingers for a while: every begin must meet its end, and the same input must give the
// same events again.
TEST(GestureRecognizer, RandomFingersKeepBeginsAndEndsPairedAndReplayExactly) {
    // Everything the run depends on is created inside, so two calls with one seed differ only if
    // the recognizer does. The sets and flags mirror which gestures are open, judged from the
    // events alone.
    auto run = [](unsigned seed) {
        std::mt19937 rng(seed);
        GestureRecognizer r(GestureThresholds::ForDpi(kDpi));
        r.SetTapOnEveryTap(true);
        std::map<int, glm::vec2> down;
        std::set<int> dragging;
        std::optional<int> screenDrag;  // value unused: whether one runs
        bool pinching = false;
        Lines log;
        double t = 0;
        auto check = [&](const std::vector<GestureEvent>& events) {
            for (const auto& e : events) {
                // Logged before the checks, so that log.back() names the offending event in a
                // failure message.
                log.push_back(Describe(e));
                if (auto* b = std::get_if<gesture::DragBegin>(&e)) {
                    // Inserting fails if the finger is already dragging, which catches a second
                    // begin without an end; erasing exactly one entry below catches an end without
                    // a begin.
                    EXPECT_TRUE(dragging.insert(b->finger).second) << log.back();
                } else if (auto* m = std::get_if<gesture::DragMove>(&e)) {
                    EXPECT_TRUE(dragging.contains(m->finger)) << log.back();
                } else if (auto* d = std::get_if<gesture::DragEnd>(&e)) {
                    EXPECT_EQ(dragging.erase(d->finger), 1u) << log.back();
                } else if (std::holds_alternative<gesture::ScreenDragBegin>(e)) {
                    EXPECT_FALSE(screenDrag) << log.back();
                    EXPECT_EQ(down.size(), 1u) << log.back();
                    screenDrag = 1;
                } else if (std::holds_alternative<gesture::ScreenDragMove>(e)) {
                    EXPECT_TRUE(screenDrag) << log.back();
                } else if (std::holds_alternative<gesture::ScreenDragEnd>(e)) {
                    EXPECT_TRUE(screenDrag) << log.back();
                    screenDrag.reset();
                } else if (std::holds_alternative<gesture::PinchBegin>(e)) {
                    EXPECT_FALSE(pinching) << log.back();
                    pinching = true;
                } else if (std::holds_alternative<gesture::PinchMove>(e)) {
                    EXPECT_TRUE(pinching) << log.back();
                } else if (std::holds_alternative<gesture::PinchEnd>(e)) {
                    EXPECT_TRUE(pinching) << log.back();
                    pinching = false;
                } else if (auto* u = std::get_if<gesture::FingerUp>(&e)) {
                    EXPECT_FALSE(dragging.contains(u->finger)) << "drag end comes first: " << log.back();
                    EXPECT_GE(u->secondsHeld, 0) << log.back();
                }
            }
        };
        for (int i = 0; i < 3000; ++i) {
            // Steps of 0 to 0.4 s: some events share a time, and a finger left still for a few
            // steps passes the long press time.
            t += std::uniform_int_distribution<int>(0, 40)(rng) / 100.0;
            int finger = std::uniform_int_distribution<int>(0, 3)(rng);
            // Within a 60-pixel square, moves fall on both sides of the 10-pixel drag threshold.
            glm::vec2 p{static_cast<float>(std::uniform_int_distribution<int>(0, 60)(rng)),
                        static_cast<float>(std::uniform_int_distribution<int>(0, 60)(rng))};
            // For a finger already down, six in ten steps move it, two lift it and two only pass
            // time. A finger that is up lands whatever was drawn, so no stray lifts or moves arise
            // here. The number is drawn either way, which keeps the random sequence in step.
            int op = std::uniform_int_distribution<int>(0, 9)(rng);
            if (!down.contains(finger)) {
                down[finger] = p;
                check(r.Down(finger, p, t));
            } else if (op < 6) {
                check(r.Move(finger, p, t));
            } else if (op < 8) {
                down.erase(finger);
                check(r.Up(finger, p, t));
            } else {
                check(r.Update(t));
            }
        }
        // Loops over a copy, because the body erases from the map itself. Lifting the fingers that
        // remain must close every gesture still open, which the checks after the loop rely on.
        for (auto [finger, p] : std::map<int, glm::vec2>(down)) {
            down.erase(finger);
            check(r.Up(finger, p, t + 1));
        }
        EXPECT_TRUE(dragging.empty());
        EXPECT_FALSE(screenDrag);
        EXPECT_FALSE(pinching);
        EXPECT_EQ(r.FingersDown(), 0);
        return log;
    };
    const Lines first = run(7);
    // The comparison covers the order and text of all events, so leftover state or an unstable
    // order of fingers would show up here.
    EXPECT_EQ(run(7), first);
}

}  // namespace
