/*
 * Feeds hand-made SDL events to an InputQueue and compares what a frame yields with expected lines
 * of text. Small builders fill in the SDL structures, Frame handles them in order and then takes
 * the frame, and Describe turns each resulting event into a string. Mouse and touch positions go
 * in as window coordinates and come out as device pixels, so the pointer tests set the letterbox
 * mapping before they send anything. A queue remembers its held fingers from one frame to the
 * next, so later checks in a test can build on earlier ones.
 */
#include "engine/input/InputQueue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace engine;

// A 2048 x 1536 device shown at half size in a 1100 x 768 window: 38 units of letterbox at
// each side.
const WindowMapping kLetterbox{0.5f, {38, 0}, {1100, 768}, {2048, 1536}};

// The default 0 in which passes for a real mouse, while SDL_TOUCH_MOUSEID marks an event that SDL
// made from a touch. With the letterbox mapping an x of 138 becomes (138 - 38) / 0.5 = 200 on the
// device.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// No button state is filled in, so whether a motion becomes a move rests on the presses the queue
// has handled before it.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Touch positions are fractions of the window.
SDL_Event Touch(Uint32 type, SDL_FingerID finger, float windowX, float windowY, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    // x 138 is sent as 138 / 1100, about 0.125. The division uses kLetterbox, so a test that calls
    // this must give the queue that same mapping or the positions will not come back as expected.
    e.tfinger.x = windowX / kLetterbox.windowSize.x;
    e.tfinger.y = windowY / kLetterbox.windowSize.y;
    return e;
}

SDL_Event WheelEvent(float notchesX, float notchesY, int x, int y, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseX = notchesX;
    e.wheel.preciseY = notchesY;
    // The cast turns half a notch into 0, so 0.5 survives only in the precise fields. That is how
    // the wheel test can tell which of the two the queue reads.
    e.wheel.x = static_cast<Sint32>(notchesX);
    e.wheel.y = static_cast<Sint32>(notchesY);
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
}

SDL_Event KeyDown(SDL_Keycode code, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// One line per event, so that a whole frame compares at once and a failure shows it all.
std::string Describe(const InputEvent& event) {
    // std::visit needs a call operator for each alternative of InputEvent, so a new kind of event
    // stops this from compiling until it gets its own line of text here.
    struct {
        std::string operator()(const PointerDown& e) const { return Finger("down", e.finger, e.position); }
        std::string operator()(const PointerMove& e) const { return Finger("move", e.finger, e.position); }
        std::string operator()(const PointerUp& e) const { return Finger("up", e.finger, e.position); }
        std::string operator()(const WheelTurn& e) const {
            // Scroll is rounded but pinch is cut towards zero, and the expected strings depend on
            // it: 122.88 reads 123, while 76.8 reads 76 and -153.6 reads -153.
            return "wheel at " + Point(e.position) + " scroll " + Point(e.scroll) + " pinch " +
                   std::to_string(static_cast<int>(e.pinch));
        }
        std::string operator()(const KeyPress& e) const { return "key " + std::to_string(int(e.key)); }
        std::string operator()(const TextTyped& e) const { return "typed " + e.text; }
        std::string operator()(const TextPasted& e) const { return "pasted " + e.text; }
        // Rounding to whole pixels absorbs the float error that touch fractions and the mapping
        // bring in: 199.9999 still reads 200.
        static std::string Point(glm::vec2 p) {
            return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
                   std::to_string(static_cast<int>(std::lround(p.y)));
        }
        // The finger is the index the queue gave out, not the id SDL uses for the touch.
        static std::string Finger(const char* what, int finger, glm::vec2 p) {
            return std::string(what) + " " + std::to_string(finger) + " at " + Point(p);
        }
    } visitor;
    return std::visit(visitor, event);
}

// Events already waiting from earlier Handle or Push calls come out ahead of these, because the
// frame is taken only after the whole list is handled.
std::vector<std::string> Frame(InputQueue& input, const std::vector<SDL_Event>& events) {
    for (const auto& e : events) input.Handle(e);
    std::vector<std::string> lines;
    for (const auto& e : input.TakeFrame()) lines.push_back(Describe(e));
    return lines;
}

using Lines = std::vector<std::string>;

// A finger exists only between the left press and its release, so the motions before and after
// leave no line, and the right button changes nothing even while the left is held. The release
// brings its own position, (1000 - 38) / 0.5 = 1924, without a move to get there.
TEST(InputQueue, LeftButtonIsOneFingerInDevicePixels) {
    InputQueue input;
    input.SetMapping(kLetterbox);
    EXPECT_EQ(Frame(input,
                    {
                        MouseMotion(200, 200),                      // hovering: no finger
                        MouseButton(SDL_MOUSEBUTTONDOWN, 138, 50),  // device (200, 100)
                        MouseMotion(148, 60),                       // (220, 120)
                        MouseMotion(148, 60),                       // no change: nothing
                        MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
                        MouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT),
                        MouseButton(SDL_MOUSEBUTTONUP, 1000, 700),  // (1924, 1400)
                        MouseMotion(300, 300),
                    }),
              (Lines{"down 0 at 200,100", "move 0 at 220,120", "up 0 at 1924,1400"}));
    EXPECT_TRUE(input.TakeFrame().empty()) << "a frame is taken once";

    // A press in the letterbox touches nothing, and neither do its moves and its release.
    EXPECT_EQ(Frame(input, {MouseButton(SDL_MOUSEBUTTONDOWN, 20, 50), MouseMotion(100, 50),
                            MouseButton(SDL_MOUSEBUTTONUP, 100, 50)}),
              Lines{});
}

TEST(InputQueue, TouchFingersTakeTheLowestFreeIndex) {
    InputQueue input;
    input.SetMapping(kLetterbox);
    EXPECT_EQ(Frame(input,
                    {
                        Touch(SDL_FINGERDOWN, 101, 138, 50), Touch(SDL_FINGERDOWN, 102, 238, 150),
                        MouseButton(SDL_MOUSEBUTTONDOWN, 538, 400),  // a mouse beside two fingers
                        Touch(SDL_FINGERMOTION, 102, 248, 150), Touch(SDL_FINGERUP, 101, 138, 60),
                        Touch(SDL_FINGERDOWN, 103, 338, 50),  // takes the index 101 left free
                    }),
              (Lines{"down 0 at 200,100", "down 1 at 400,300", "down 2 at 1000,800", "move 1 at 420,300",
                     "up 0 at 200,120", "down 0 at 600,100"}));
    // Still down are 103 as 0, 102 as 1 and the mouse as 2. They stay held for the next check,
    // where a motion made from a touch must not drag the mouse's finger along, and lifting the
    // unknown finger 999 must yield nothing.
    EXPECT_EQ(input.FingersDown(), 3);

    // SDL makes up mouse events from touches and, when asked, touches from the mouse: each
    // contact must count once.
    EXPECT_EQ(Frame(input, {MouseButton(SDL_MOUSEBUTTONDOWN, 600, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                            MouseMotion(610, 300, SDL_TOUCH_MOUSEID),
                            Touch(SDL_FINGERDOWN, 0, 600, 300, SDL_MOUSE_TOUCHID),
                            Touch(SDL_FINGERUP, 999, 600, 300)}),
              Lines{});
}

TEST(InputQueue, FocusLossLiftsEveryFingerWhereItWas) {
    InputQueue input;
    input.SetMapping(kLetterbox);
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Finger 1 lifts at 420,300, where its last move left it, not at 400,300 where it went down.
    // The real releases that follow must stay silent, as each finger has already had its up.
    EXPECT_EQ(Frame(input, {MouseButton(SDL_MOUSEBUTTONDOWN, 138, 50), Touch(SDL_FINGERDOWN, 5, 238, 150),
                            Touch(SDL_FINGERMOTION, 5, 248, 150), focusLost,
                            MouseButton(SDL_MOUSEBUTTONUP, 138, 50), Touch(SDL_FINGERUP, 5, 248, 150)}),
              (Lines{"down 0 at 200,100", "down 1 at 400,300", "move 1 at 420,300", "up 0 at 200,100",
                     "up 1 at 420,300"}));
    EXPECT_EQ(input.FingersDown(), 0);
}

// Vertical turns both scroll and pinch, horizontal ones only scroll. Amounts grow with the
// notches: -2 gives 2 x 122.88 = 245.76 upwards, read as -246. The flipped half notch gives 0.5 x
// 122.88 = 61.44, positive because the flip cancels the minus of a turn to the right.
TEST(InputQueue, WheelScrollsAndPinchesAboutThePointer) {
    InputQueue input;
    input.SetMapping(kLetterbox);
    // On a 1536 pixel high screen a notch scrolls 122.88 pixels and pinches 76.8.
    EXPECT_EQ(Frame(input,
                    {
                        WheelEvent(0, 1, 138, 50),           // away from the player: zoom in
                        WheelEvent(0, -2, 138, 50),          // towards: zoom out, content up
                        WheelEvent(0, 1, 138, 50, true),     // a flipped wheel reports the other way
                        WheelEvent(1, 0, 138, 50),           // to the right: content moves left
                        WheelEvent(0.5f, 0, 138, 50, true),  // precise half notch, flipped
                        WheelEvent(0, 1, 10, 50),            // in the letterbox: nothing
                    }),
              (Lines{"wheel at 200,100 scroll 0,123 pinch 76", "wheel at 200,100 scroll 0,-246 pinch -153",
                     "wheel at 200,100 scroll 0,-123 pinch -76", "wheel at 200,100 scroll -123,0 pinch 0",
                     "wheel at 200,100 scroll 61,0 pinch 0"}));
}

TEST(InputQueue, KeysTextAndPaste) {
    std::string clipboard = "forest";
    // Capturing by reference lets the clear() further down change what the next paste reads; a
    // copy would go on giving "forest". No mapping is set, since keys and text have no position.
    InputQueue input([&] { return clipboard; });
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // SDL keeps typed text in a fixed array inside the event, so snprintf bounds the copy and ends
    // it with a zero.
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "é");
    // Taking the numbers from the enum keeps the expected lines right if its values are reordered.
    const auto back = std::to_string(int(Key::Back));
    const auto full = std::to_string(int(Key::FullScreen));
    const auto erase = std::to_string(int(Key::Backspace));
    const auto enter = std::to_string(int(Key::Enter));
    EXPECT_EQ(Frame(input,
                    {
                        KeyDown(SDLK_ESCAPE),
                        KeyDown(SDLK_ESCAPE, KMOD_NONE, true),  // held: the back key acts once
                        KeyDown(SDLK_F11),
                        KeyDown(SDLK_F11, KMOD_NONE, true),
                        KeyDown(SDLK_BACKSPACE),
                        KeyDown(SDLK_BACKSPACE, KMOD_NONE, true),  // held: it keeps erasing
                        KeyDown(SDLK_KP_ENTER),
                        typed,
                        KeyDown(SDLK_v, KMOD_LCTRL),
                        KeyDown(SDLK_v, KMOD_LCTRL, true),  // held: one paste
                        KeyDown(SDLK_INSERT, KMOD_RSHIFT),
                        KeyDown(SDLK_v),  // a plain v arrives as text, not here
                        KeyDown(SDLK_a),
                    }),
              (Lines{"key " + back, "key " + full, "key " + erase, "key " + erase, "key " + enter, "typed é",
                     "pasted forest", "pasted forest"}));
    clipboard.clear();
    EXPECT_EQ(Frame(input, {KeyDown(SDLK_v, KMOD_RCTRL)}), Lines{}) << "an empty clipboard pastes nothing";
}

// Handle and Push must feed one ordered list, or the pushed press would land before or after both
// keys. Its finger 4 and position 10,20 come out unchanged: pushed events are already in device
// pixels, whereas a mouse press at that window position would fall in the letterbox.
TEST(InputQueue, PushedEventsKeepTheirPlaceInTheFrame) {
    InputQueue input;
    input.SetMapping(kLetterbox);
    input.Handle(KeyDown(SDLK_ESCAPE));
    input.Push(PointerDown{4, {10, 20}});
    input.Handle(KeyDown(SDLK_F11));
    // The empty list sends nothing more; this only takes what the three calls above queued.
    EXPECT_EQ(Frame(input, {}), (Lines{"key " + std::to_string(int(Key::Back)), "down 4 at 10,20",
                                       "key " + std::to_string(int(Key::FullScreen))}));
}

}  // namespace
