#pragma once
// Tweens: a value of an object moved from where it is to a target over time, on an easing curve.
//
//   tween(object()).moveLocal(snapTarget, kGlideSeconds)
//       .ease(Ease::OutQuad)
//       .then(this, &Piece::OnSnapped);
//
// A tween starts counting in the first frame after the one it was made in, takes its start value
// when its delay is over, and runs in the tween phase of each frame (after routines, before
// lateUpdate), in game time unless ignoreTimeScale(). With no curve it uses kDefaultEase, and with
// no time kDefaultTweenSeconds. At its end the target value is set exactly, then `then` is called.
// A tween ends silently with its object (or its fadable component); each callback ends with its
// owner. stopTweens() stops every tween of an object, optionally jumping to the end (which sets
// the end values and calls the `then` callbacks).
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <type_traits>

#include "engine/Ease.h"
#include "engine/core/Fadable.h"
#include "engine/core/Lifetime.h"

namespace engine {

class Object;
namespace detail {
struct TweenState;
}

inline constexpr float kDefaultTweenSeconds = 1.0f;

// Restart: every loop runs from the start to the target. PingPong: every other loop runs back.
enum class LoopType { Restart, PingPong };
inline constexpr int kLoopForever = -1;

// A running tween; chain its options right after making it. Once the tween is over, every call
// is a harmless no-op, so a TweenRef may be kept.
class TweenRef {
  public:
    TweenRef() = default;

    TweenRef& ease(Ease curve);
    TweenRef& delay(float seconds);
    // Plays `count` times in all (kLoopForever: until stopped).
    TweenRef& loops(int count, LoopType type = LoopType::Restart);
    TweenRef& ignoreTimeScale(bool ignore = true);

    // Called after every step (and after the last), for as long as `owner` lives.
    template <class T, class C>
    TweenRef& onUpdate(T* owner, void (C::*method)()) {
        static_assert(HasLifetime<T> && std::is_base_of_v<C, T>,
                      "the owner is a component (or has a lifetime)");
        return setUpdate(owner->lifetime(), [owner, method] { (owner->*method)(); });
    }
    // For value tweens: called after every step with the value.
    template <class T, class C>
    TweenRef& onValue(T* owner, void (C::*method)(float)) {
        static_assert(HasLifetime<T> && std::is_base_of_v<C, T>,
                      "the owner is a component (or has a lifetime)");
        return setValue(owner->lifetime(), [owner, method](float v) { (owner->*method)(v); });
    }
    // Called once when the tween has run all its loops (or is stopped with a jump to its end).
    template <class T, class C>
    TweenRef& then(T* owner, void (C::*method)()) {
        static_assert(HasLifetime<T> && std::is_base_of_v<C, T>,
                      "the owner is a component (or has a lifetime)");
        return then(owner->lifetime(), [owner, method] { (owner->*method)(); });
    }
    TweenRef& then(const Lifetime& owner, std::function<void()> call);
    TweenRef& onUpdate(const Lifetime& owner, std::function<void()> call) {
        return setUpdate(owner, std::move(call));
    }

    bool isPlaying() const;
    void stop(bool jumpToEnd = false);

  private:
    friend class Tweener;
    explicit TweenRef(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}
    TweenRef& setUpdate(const Lifetime& owner, std::function<void()> call);
    TweenRef& setValue(const Lifetime& owner, std::function<void(float)> call);
    std::weak_ptr<detail::TweenState> state_;
};

// Makes tweens of one object. Obtained from tween(object).
class Tweener {
  public:
    explicit Tweener(Object& object) : object_(object) {}

    TweenRef moveLocal(glm::vec3 to, float seconds = kDefaultTweenSeconds);
    // One axis of the local position; the other two stay free for anyone else to move.
    TweenRef moveLocalX(float to, float seconds = kDefaultTweenSeconds);
    TweenRef moveLocalY(float to, float seconds = kDefaultTweenSeconds);
    TweenRef move(glm::vec3 to, float seconds = kDefaultTweenSeconds);  // world position
    TweenRef moveAnchored(glm::vec2 to, float seconds = kDefaultTweenSeconds);
    TweenRef rotateLocal(glm::vec3 eulerDegrees, float seconds = kDefaultTweenSeconds);  // the short way
    TweenRef rotateZ(float degrees, float seconds = kDefaultTweenSeconds);               // the short way
    TweenRef rotateZBy(float degrees,
                       float seconds = kDefaultTweenSeconds);  // relative, any amount (spinners)
    TweenRef scale(glm::vec3 to, float seconds = kDefaultTweenSeconds);
    TweenRef scale(float to, float seconds = kDefaultTweenSeconds) { return scale(glm::vec3(to), seconds); }
    // The alpha of the object's first Fadable component, or of the one given. Also the cross-fade
    // of an image's alpha to a value over a duration.
    TweenRef fade(float to, float seconds = kDefaultTweenSeconds);
    TweenRef fade(Fadable& target, float to, float seconds = kDefaultTweenSeconds);
    // The volume of the object's first VolumeControl component.
    TweenRef volume(float to, float seconds = kDefaultTweenSeconds);
    // A plain value from-to, handed to onValue every step.
    TweenRef value(float from, float to, float seconds = kDefaultTweenSeconds);

  private:
    TweenRef make(std::shared_ptr<detail::TweenState> state);
    Object& object_;
};

inline Tweener tween(Object& object) {
    return Tweener(object);
}

void stopTweens(Object& object, bool jumpToEnd = false);
bool isTweening(const Object& object);

}  // namespace engine
