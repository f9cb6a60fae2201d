#pragma once
// KTRawRequest: one HTTP request to a backend cloud function (or a row class by REST), with the
// backend's two headers, whose reply goes to a receiver's method. Subclasses decide what a reply
// is; KTRawJSONRequest reads it as the reply envelope. The request belongs to its object: the
// object's destruction cancels it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "platform/HttpClient.h"

namespace KTNetworkPlugin {

class KTRawRequest : public engine::Component {
  public:
    // What every request carries, and where row classes lie (for GETs with a condition).
    struct Backend {
        std::string applicationId;
        std::string restApiKey;
        std::string classesBaseUrl;  // the hosted backend's "/1/classes/" address
    };

    KTRawRequest(platform::HttpClient& http, Backend backend) : http_(http), backend_(std::move(backend)) {}

    // POST of the body; a missing body is sent as one byte of value 0, which the cloud
    // functions have always been given.
    void ExecutePostRequest(std::string url, std::optional<std::string> body = std::nullopt);
    // With a condition: GET of the classes base, the url, "?where=" and the escaped condition;
    // without one, GET of the url itself.
    void ExecuteGetRequest(std::string url, std::optional<std::string> where = std::nullopt);

    bool InFlight() const { return inFlight_; }

  protected:
    virtual void OnRequestResponseWithSuccess(const std::string& response) = 0;
    virtual void OnRequestFailedWithErrorCode(const std::string& error, const std::string& response) = 0;
    // Never raised: kept for the subclasses' slot order.
    virtual void OnRequestTimeOut() {}

  private:
    engine::Routine AwaitReply();
    std::vector<platform::HttpHeader> Headers() const;

    platform::HttpClient& http_;
    Backend backend_;
    platform::HttpHandle handle_;
    bool inFlight_ = false;
};

}  // namespace KTNetworkPlugin
