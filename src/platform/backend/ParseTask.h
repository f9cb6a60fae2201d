#pragma once
// What every backend call answers: a task that the caller polls once a frame. A task ends done
// (with its result), faulted (with the backend's code and message) or cancelled, and never makes
// the main thread wait: polling it moves the client's pending requests on and returns at once.
// Dropping a task does not stop its work (a save nobody waits for still goes out); Cancel does.
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/backend/ParseError.h"

namespace platform::backend {

enum class TaskStatus { Running, Done, Faulted, Cancelled };

// Moves pending work on; the client is one.
class TaskPump {
  public:
    virtual ~TaskPump() = default;
    virtual void Pump() = 0;
};

template <class T>
struct TaskState {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    TaskStatus status = TaskStatus::Running;
    std::optional<Stored> value;
    ParseError error;
    std::weak_ptr<TaskPump> pump;

    void Complete(Stored v) {
        if (status != TaskStatus::Running) return;
        value = std::move(v);
        status = TaskStatus::Done;
    }
    void Fault(ParseError e) {
        if (status != TaskStatus::Running) return;
        error = std::move(e);
        status = TaskStatus::Faulted;
    }
};

template <class T>
class Task {
  public:
    using State = TaskState<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr; }
    // An empty task reads as cancelled: nothing will ever come of it.
    bool IsDone() const {
        Poll();
        return !state_ || state_->status != TaskStatus::Running;
    }
    bool IsCompleted() const { return IsDone() && state_ && state_->status == TaskStatus::Done; }
    bool IsFaulted() const { return IsDone() && state_ && state_->status == TaskStatus::Faulted; }
    bool IsCancelled() const { return IsDone() && (!state_ || state_->status == TaskStatus::Cancelled); }

    // Valid once faulted.
    const ParseError& Error() const {
        static const ParseError kNone;
        return state_ ? state_->error : kNone;
    }
    // Valid once completed.
    template <class U = T>
    requires(!std::is_void_v<U>) const U& Result() const { return *state_->value; }

    void Cancel() {
        if (state_ && state_->status == TaskStatus::Running) state_->status = TaskStatus::Cancelled;
    }

  private:
    void Poll() const {
        if (!state_ || state_->status != TaskStatus::Running) return;
        if (auto pump = state_->pump.lock()) {
            pump->Pump();
        } else {
            // The client is gone: its work went with it.
            state_->status = TaskStatus::Cancelled;
        }
    }

    std::shared_ptr<State> state_;
};

template <class T>
Task<T> MakeTask(std::shared_ptr<TaskState<T>> state) {
    return Task<T>(std::move(state));
}

}  // namespace platform::backend
