#pragma once
// What carries requests. The game's client runs over curl; the built-in service and the tests
// that inject faults carry requests in-process, with no port opened. A transport takes each
// exchange it is given to its end: it reports the status, delivers the body, and calls Finish or
// Fail exactly once, unless the exchange was cancelled first (then it just lets go). It may do
// so from any thread, and must never wait on the game's main thread.
#include <memory>

#include "platform/HttpExchange.h"

namespace platform {

class HttpTransport {
  public:
    virtual ~HttpTransport() = default;
    virtual void Start(std::shared_ptr<HttpExchange> exchange) = 0;
};

}  // namespace platform
