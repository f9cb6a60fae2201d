#pragma once
// The game's HTTP client: requests go out through a transport and the main thread polls their
// handles once a frame, so nothing on the main thread ever waits for the network. It refuses,
// before anything is sent, addresses that are not http or https and headers that would smuggle
// in a line of their own.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpExchange.h"
#include "platform/HttpRequest.h"
#include "platform/HttpTransport.h"

namespace platform {

// One request in flight, owned by whoever asked for it: destroying the handle cancels the
// request, so nothing outlives the component that made it.
class HttpHandle {
  public:
    HttpHandle() = default;
    explicit HttpHandle(std::shared_ptr<HttpExchange> exchange) : exchange_(std::move(exchange)) {}
    HttpHandle(HttpHandle&&) noexcept = default;
    HttpHandle& operator=(HttpHandle&& other) noexcept;
    ~HttpHandle() { Cancel(); }

    bool IsValid() const { return exchange_ != nullptr; }
    bool IsDone() const { return !exchange_ || exchange_->IsDone(); }
    // Done and without error.
    bool Succeeded() const { return IsDone() && exchange_ && !exchange_->GetError(); }
    HttpProgress Progress() const { return exchange_ ? exchange_->Progress() : HttpProgress{}; }
    int StatusCode() const { return exchange_ ? exchange_->StatusCode() : 0; }
    // Once done: the answer kept in memory, or the body of an error answer.
    const std::string& Body() const;
    // Once done: the error, or null on success.
    const Error* GetError() const;
    void Cancel() {
        if (exchange_) exchange_->Cancel();
    }

  private:
    std::shared_ptr<HttpExchange> exchange_;
};

class HttpClient {
  public:
    explicit HttpClient(std::shared_ptr<HttpTransport> transport) : transport_(std::move(transport)) {}

    HttpHandle Send(HttpRequest request);
    HttpHandle Get(std::string url, std::vector<HttpHeader> headers = {});
    HttpHandle Post(std::string url, std::string body, std::vector<HttpHeader> headers = {});
    HttpHandle Download(std::string url, std::filesystem::path file, std::vector<HttpHeader> headers = {});

  private:
    std::shared_ptr<HttpTransport> transport_;
};

// Whether an address may be asked for: http:// or https:// (any letter case) and a host.
bool IsWebAddress(std::string_view url);

}  // namespace platform
