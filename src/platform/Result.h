#pragma once
// Errors as values. Nothing in platform/ throws across its API: every operation that can fail
// returns a Result, which holds either the value or an Error with a kind the caller can act on
// (a full disk is told apart from a damaged file) and a message that names the file or address.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace platform {

enum class ErrorKind {
    Io,              // the system refused: permissions, a missing parent folder, a device error
    NotFound,        // the file, folder or entry is not there
    DiskFull,        // no space left, or the user's quota is used up
    Refused,         // a name, address or link we will not follow (outside the folder, wrong scheme)
    TooLarge,        // a size claimed or met beyond the bound we allow
    Corrupt,         // damaged or truncated data, or text that does not parse
    Network,         // could not connect, resolve or complete a transfer
    Timeout,         // nothing arrived in time
    Cancelled,       // the caller asked us to stop
    Http,            // the server answered with status 400 or above
    AlreadyRunning,  // another game holds the app data folder
};

// A short name of the kind, for log lines and messages.
const char* KindName(ErrorKind kind);

struct Error {
    ErrorKind kind = ErrorKind::Io;
    std::string message;
};

inline Error MakeError(ErrorKind kind, std::string message) {
    return Error{kind, std::move(message)};
}

template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : v_(std::move(value)) {}
    Result(Error error) : v_(std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(v_); }
    const T& value() const& { return std::get<0>(v_); }
    T&& value() && { return std::get<0>(std::move(v_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const { return std::get<1>(v_); }
    ErrorKind kind() const { return error().kind; }
    const std::string& message() const { return error().message; }

    T valueOr(T fallback) const& { return ok() ? value() : std::move(fallback); }
    T valueOr(T fallback) && { return ok() ? std::move(value()) : std::move(fallback); }

  private:
    std::variant<T, Error> v_;
};

template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return *error_; }
    ErrorKind kind() const { return error_->kind; }
    const std::string& message() const { return error_->message; }

  private:
    std::optional<Error> error_;
};

using Status = Result<void>;

}  // namespace platform
