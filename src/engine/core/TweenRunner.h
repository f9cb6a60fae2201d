#pragma once
// TweenRunner: the World's list of tweens, advanced once a frame. Internal; see Tween.h.
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/Ease.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"

namespace engine {
class Component;
class Object;
struct Time;
}  // namespace engine

namespace engine::detail {

struct TweenState {
    enum class Kind {
        LocalPosition,
        WorldPosition,
        AnchoredPosition,
        LocalRotation,
        RotationZ,
        Scale,
        Alpha,
        Volume,
        Value
    };

    Kind kind = Kind::Value;
    Handle<Object> target;
    Handle<Component> fadeOwner;  // for Alpha and Volume: the component that is faded
    Fadable* fadable = nullptr;
    VolumeControl* volume = nullptr;

    glm::vec4 from{0}, to{0};  // positions, scales and plain values; x alone for the float kinds
    glm::quat qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0};
    bool fromGiven = false;  // value tweens say where they start; the others read it at their start
    bool relative = false;   // rotateZBy: `to` is added to the start
    int axis = -1;           // a single axis of the local position, or -1 for all three

    float duration = kDefaultTweenSeconds;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;

    double elapsed = 0;
    bool started = false;
    bool finished = false;
    std::uint64_t madeInFrame = 0;

    struct Call {
        Lifetime::Token alive;
        std::function<void()> call;
    };
    Call onUpdate, onComplete;
    Lifetime::Token valueAlive;
    std::function<void(float)> onValue;
};

class TweenRunner {
  public:
    explicit TweenRunner(const Time& time) : time_(time) {}

    void add(std::shared_ptr<TweenState> state);
    void stop(const Object& object, bool jumpToEnd);
    void stop(TweenState& state, bool jumpToEnd);
    bool has(const Object& object) const;
    const Time& time() const { return time_; }

    void advance();

  private:
    void begin(TweenState& s);
    void apply(TweenState& s, float progress);
    void finish(TweenState& s);

    const Time& time_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine::detail
