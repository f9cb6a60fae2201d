#pragma once
// The outcome of an operation that can fail for ordinary reasons (a damaged file, a missing font):
// either a value or a message that says what went wrong and where. Nothing here throws.
#include <string>
#include <utility>

namespace engine {

// Success, or the reason for a failure.
struct Status {
    std::string error;  // empty on success

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
    static Status Failed(std::string why) { return Status{std::move(why)}; }
};

// A value, or the reason there is none. `value` is default-constructed on failure.
template <class T>
struct Result {
    T value{};
    std::string error;  // empty on success

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
    static Result Failed(std::string why) { return Result{T{}, std::move(why)}; }
};

}  // namespace engine
