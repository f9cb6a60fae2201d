#include "engine/core/Routine.h"

#include "engine/core/RoutineRunner.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    // A nested routine's frame lives in its parent's frame as this object, so destroying the
    // outermost frame takes the whole chain with it.
    if (handle_) handle_.destroy();
}

void Routine::TimedWait::await_suspend(CoHandle h) const {
    auto& p = h.promise();
    const Time& time = p.record->runner->time();
    p.wait = {};
    p.wait.kind = kind;
    p.wait.frame = time.frameCount;
    if (kind == detail::RoutineWait::Kind::GameTime) p.wait.until = time.time + seconds;
    if (kind == detail::RoutineWait::Kind::RealTime) p.wait.until = time.realtime + seconds;
    p.record->leaf = h;
}

void Routine::PollWait::await_suspend(CoHandle h) {
    auto& p = h.promise();
    p.wait = {};
    p.wait.kind = detail::RoutineWait::Kind::Poll;
    p.wait.frame = p.record->runner->time().frameCount;
    p.wait.poll = std::move(poll);
    p.record->leaf = h;
}

std::coroutine_handle<> Routine::ChildWait::await_suspend(CoHandle parent) const {
    auto& pp = parent.promise();
    auto& cp = child.promise();
    cp.parent = parent;
    cp.record = pp.record;
    pp.wait = {};
    pp.wait.kind = detail::RoutineWait::Kind::Child;
    pp.record->leaf = child;
    return child;  // the child runs now, to its first wait or its end
}

void Routine::ChildWait::await_resume() const {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

std::coroutine_handle<> Routine::FinalWait::await_suspend(CoHandle h) const noexcept {
    auto& p = h.promise();
    if (p.parent) {
        p.record->leaf = p.parent;
        return p.parent;  // the awaiting routine goes on in the same frame
    }
    if (p.record) p.record->finished = true;
    return std::noop_coroutine();
}

}  // namespace engine
