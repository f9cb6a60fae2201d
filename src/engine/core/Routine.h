#pragma once
// Routine: a step-by-step job spread over frames, written as a C++20 coroutine.
//
//   Routine HomeScreen::ShowButtons(int count) {   // a member function, arguments by value
//       co_await seconds(kIntroDelay);              // game time (scaled)
//       co_await realSeconds(0.5f);                 // real time, whatever the time scale
//       co_await nextFrame();
//       co_await FadeIn(count);                     // another routine, run nested to its end
//       co_await loadOperation;                     // anything with isDone(), polled once a frame
//   }
//   startRoutine(ShowButtons(3));
//
// A routine runs to its first wait inside startRoutine, then resumes in the routine phase of a
// later frame once its wait is over (never in the frame it began waiting). It belongs to the
// component that started it and stops, its frame destroyed, when that component is destroyed or
// its object is hidden; stopRoutine and stopAllRoutines stop it earlier. A routine that stops
// itself (directly or by hiding its own object) is torn down as soon as it next waits or returns.
// A routine may await another component's routine; the chain stops if that component goes.
// Never write a routine as a capturing lambda: the captures die before the routine does.
// An exception that escapes a routine ends it (and the routines awaiting it) and is logged.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Lifetime.h"

namespace engine {

struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

// What a routine can wait for.
struct NextFrame {};
struct GameSeconds {
    float seconds;
};
struct RealSeconds {
    float seconds;
};
inline NextFrame nextFrame() {
    return {};
}
inline GameSeconds seconds(float s) {
    return {s};
}
inline RealSeconds realSeconds(float s) {
    return {s};
}

// A request a routine can wait for: done when isDone() answers true.
template <class P>
concept Pollable = requires(const P& p) {
    { p.isDone() } -> std::convertible_to<bool>;
};

namespace detail {
struct RoutineRecord;
class RoutineRunner;

struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, Poll, Child };
    Kind kind = Kind::None;
    std::uint64_t frame = 0;  // the frame it began waiting in
    double until = 0;         // for the timed kinds
    std::function<bool()> poll;
};
}  // namespace detail

class Routine {
  public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    struct TimedWait {
        detail::RoutineWait::Kind kind;
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(CoHandle h) const;
        void await_resume() const noexcept {}
    };
    struct PollWait {
        std::function<bool()> poll;
        bool await_ready() const { return poll(); }
        void await_suspend(CoHandle h);
        void await_resume() const noexcept {}
    };
    struct ChildWait {
        CoHandle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(CoHandle parent) const;
        void await_resume() const;
    };
    struct FinalWait {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(CoHandle h) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        promise_type() = default;
        // A member routine of a component (or anything with a lifetime) remembers whose it is,
        // so that a routine awaiting another component's routine stops when that one goes.
        template <class Self, class... A>
        requires HasLifetime<Self>
        explicit promise_type(Self& self, A&...) : self(self.lifetime().token()) {}

        Routine get_return_object() { return Routine(CoHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalWait final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        TimedWait await_transform(NextFrame) { return {detail::RoutineWait::Kind::NextFrame, 0}; }
        TimedWait await_transform(GameSeconds s) { return {detail::RoutineWait::Kind::GameTime, s.seconds}; }
        TimedWait await_transform(RealSeconds s) { return {detail::RoutineWait::Kind::RealTime, s.seconds}; }
        ChildWait await_transform(Routine& r) { return {r.handle_}; }
        ChildWait await_transform(Routine&& r) { return {r.handle_}; }
        // The request must outlive the wait; a member of the routine's component does.
        template <Pollable P>
        PollWait await_transform(P& request) {
            return {[p = &request] { return static_cast<bool>(p->isDone()); }};
        }
        // Shared requests are kept alive by the wait itself.
        template <Pollable P>
        PollWait await_transform(std::shared_ptr<P> request) {
            return {[p = std::move(request)] { return !p || static_cast<bool>(p->isDone()); }};
        }

        Lifetime::Token self;                     // empty for routines that are not members
        detail::RoutineRecord* record = nullptr;  // the started routine this frame runs under
        CoHandle parent;                          // the routine awaiting this one, if nested
        detail::RoutineWait wait;
        std::exception_ptr error;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // True for an empty routine and for one that has run to its end.
    bool done() const { return !handle_ || handle_.done(); }

  private:
    friend class detail::RoutineRunner;
    explicit Routine(CoHandle h) : handle_(h) {}
    CoHandle handle_;
};

}  // namespace engine
