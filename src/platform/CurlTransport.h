#pragma once
// The real network: libcurl's multi interface on one background thread that carries every
// request at once. Only http and https are spoken (also after a redirect), certificates and
// host names are checked, and the time-outs of each request apply. Destroying the transport
// cancels what is still running and waits for its thread.
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/HttpTransport.h"

namespace platform {

struct CurlOptions {
    std::string caFile;  // empty: the system's certificates
    std::string userAgent = "Tessora";
    long maxRedirects = 5;
};

class CurlTransport : public HttpTransport {
  public:
    explicit CurlTransport(CurlOptions options = {});
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Start(std::shared_ptr<HttpExchange> exchange) override;

  private:
    struct Shared;
    void Run();

    CurlOptions options_;
    std::shared_ptr<Shared> shared_;  // outlives us in the exchanges' wake calls
    std::thread thread_;
};

}  // namespace platform
