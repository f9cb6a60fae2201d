#pragma once
// The client's own plumbing: each backend call is a coroutine that awaits one HTTP answer at a
// time, so a call of several steps (save the rows a row points to, then the row; log in again
// after an expired session, then ask again) reads in order. Nothing here runs on its own: the
// client resumes a call when the answer it waits for has arrived, on the thread that polls.
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace platform {
class HttpHandle;
}

namespace platform::backend::detail {

// Where one call stands: the answer it waits for, and the coroutine to resume with it.
struct FlowContext {
    const HttpHandle* waiting = nullptr;
    std::coroutine_handle<> resumeAt;
};

template <class T>
class Flow;

struct FlowPromiseBase {
    std::coroutine_handle<> continuation;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    // The client's calls return errors as values; an exception here is a bug in this file.
    void unhandled_exception() noexcept { std::terminate(); }
};

template <class T>
struct FlowPromise : FlowPromiseBase {
    std::optional<T> value;
    Flow<T> get_return_object() noexcept;
    void return_value(T v) { value = std::move(v); }
};

template <>
struct FlowPromise<void> : FlowPromiseBase {
    Flow<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

// A lazy coroutine: it starts when awaited (or started by the client) and hands its value to the
// coroutine that awaited it. Callers await named locals, never temporaries: g++ 12 destroys a
// temporary in a co_await expression at the wrong time.
template <class T>
class [[nodiscard]] Flow {
  public:
    using promise_type = FlowPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Flow(Handle h) : h_(h) {}
    Flow(Flow&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Flow& operator=(Flow&& other) noexcept {
        if (this != &other) {
            if (h_) h_.destroy();
            h_ = std::exchange(other.h_, {});
        }
        return *this;
    }
    Flow(const Flow&) = delete;
    Flow& operator=(const Flow&) = delete;
    ~Flow() {
        if (h_) h_.destroy();
    }

    bool Done() const { return !h_ || h_.done(); }
    void Start() { h_.resume(); }

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        h_.promise().continuation = awaiting;
        return h_;
    }
    T await_resume() {
        if constexpr (!std::is_void_v<T>) return std::move(*h_.promise().value);
    }

  private:
    Handle h_;
};

template <class T>
Flow<T> FlowPromise<T>::get_return_object() noexcept {
    return Flow<T>(Flow<T>::Handle::from_promise(*this));
}

inline Flow<void> FlowPromise<void>::get_return_object() noexcept {
    return Flow<void>(Flow<void>::Handle::from_promise(*this));
}

}  // namespace platform::backend::detail
