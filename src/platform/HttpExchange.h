#pragma once
// The meeting point of one request: the transport that carries it (on any thread) hands in the
// status, the body bytes and the end; the game's main thread polls the outcome through an
// HttpHandle. It is responsible for where the body goes (memory within its bound, or a file
// that only appears once complete), for turning a status of 400 or more into an error that
// keeps the body, and for making a cancel final at once: after Cancel the exchange is done,
// further bytes are refused so the transport stops, and a half-written file is removed.
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/HttpRequest.h"
#include "platform/Result.h"

namespace platform {

class HttpExchange {
  public:
    explicit HttpExchange(HttpRequest request);
    ~HttpExchange();
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    const HttpRequest& Request() const { return request_; }

    // --- The transport's side, from any one thread. ---
    bool IsCancelled() const { return cancelled_.load(std::memory_order_acquire); }
    // The answer's status; called before the first body bytes.
    void SetStatus(int status);
    // The size the answer announced (0: unknown).
    void SetTotal(std::uint64_t total);
    // Body bytes as they arrive. An error (too large, a full disk, a cancel) means: stop the
    // transfer; the exchange has already taken note and needs no Fail.
    Status Deliver(const void* data, std::size_t size);
    // The transfer completed; the status decides whether that is a success.
    void Finish();
    // The transfer failed. A later Finish or Fail, or one after a cancel, is ignored.
    void Fail(Error error);
    // Called (from the main thread) when the game cancels, so a transport can wake its thread.
    void OnCancel(std::function<void()> wake);

    // --- The game's side, from the main thread. ---
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    HttpProgress Progress() const;
    int StatusCode() const { return status_.load(std::memory_order_acquire); }
    // Valid once done: the body of an answer kept in memory, or of an error answer.
    const std::string& Body() const { return body_; }
    // Valid once done: none on success.
    const std::optional<Error>& GetError() const { return error_; }
    void Cancel();

  private:
    Result<void> OpenFile();
    void DropFile();
    void Complete(std::optional<Error> error);  // with mutex_ held

    const HttpRequest request_;
    mutable std::mutex mutex_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancelled_{false};
    std::atomic<int> status_{0};
    std::atomic<std::uint64_t> received_{0};
    std::atomic<std::uint64_t> total_{0};
    std::string body_;
    std::optional<Error> error_;
    std::optional<Error> sinkError_;  // why Deliver refused, for the Fail that follows
    int fd_ = -1;                     // the partial download, hidden until complete
    std::string partPath_;
    std::function<void()> wake_;
};

}  // namespace platform
