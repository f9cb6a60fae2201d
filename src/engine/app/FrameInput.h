#pragma once
// FrameInput: hands one frame's input on, inside the frame, in the order the game relies on. The
// frame loop makes it the first component of the run (on the engine's own object), so its update
// runs before every other one: the back key first, then the interface's widgets, then the gesture
// recognizer, which thus sees a widget's drag begin before its own for the same finger (a tray
// cell hands its piece to the finger that way). Every finger reaches both; the wheel reaches the
// gestures only when no list scrolled with it.
//
// Multi-touch can be switched off (the menu scene runs with one finger): then only the first
// finger down is followed, by widgets and gestures alike, until it lifts. Switching it off while
// several fingers are down lifts the others where they are.
#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/InputEvent.h"

namespace engine {

class InputQueue;
class World;

class FrameInput : public Component {
  public:
    // The queue must outlive the run: the frame loop owns both.
    explicit FrameInput(InputQueue& queue) : queue_(queue) {}

    // The run's frame input, on a root of the scene that survives loads; null when there is none.
    static FrameInput* of(World& world);

    // This switch and the interface's own (EventSystem::setMultiTouch) both count: either one off
    // is one finger for all, from the next frame on.
    bool multiTouch() const { return multiTouch_; }
    void setMultiTouch(bool on) { multiTouch_ = on; }

  protected:
    void update() override;

  private:
    // Switches between one finger and many; going to one lifts every finger but the first down.
    void apply(bool multiTouch, std::vector<InputEvent>& out);
    // Drops every finger but the followed one while multi-touch is off.
    void follow(std::vector<InputEvent>& events, std::vector<InputEvent>& out);

    InputQueue& queue_;
    bool multiTouch_ = true;
    bool applied_ = true;            // the switch as the input is filtered now
    std::map<int, glm::vec2> down_;  // fingers down, as last seen, before any filtering
    std::optional<int> single_;      // the followed finger while multi-touch is off
};

}  // namespace engine
