/*
 * Sends a POST or GET, then waits in a routine that checks the handle once a frame and ends in one
 * of two virtual hooks. The handle is stored before the routine starts, since the routine reads
 * it.
 */
#include "catalogue/KTRawRequest.h"

#include "platform/Log.h"
#include "platform/PercentEncoding.h"

namespace KTNetworkPlugin {

std::vector<platform::HttpHeader> KTRawRequest::Headers() const {
    return {{"X-Parse-Application-Id", backend_.applicationId},
            {"X-Parse-REST-API-Key", backend_.restApiKey}};
}

void KTRawRequest::ExecutePostRequest(std::string url, std::optional<std::string> body) {
    std::string sent = body ? std::move(*body) : std::string(1, '\0');
    handle_ = http_.Post(std::move(url), std::move(sent), Headers());
    inFlight_ = true;
    startRoutine(&KTRawRequest::AwaitReply);
}

void KTRawRequest::ExecuteGetRequest(std::string url, std::optional<std::string> where) {
    std::string address =
        where ? backend_.classesBaseUrl + url + "?where=" + platform::text::PercentEncode(*where)
              : std::move(url);
    handle_ = http_.Get(std::move(address), Headers());
    inFlight_ = true;
    startRoutine(&KTRawRequest::AwaitReply);
}

engine::Routine KTRawRequest::AwaitReply() {
    while (!handle_.IsDone()) co_await nextFrame();
    // Cleared before the hook, so a receiver sees InFlight() as false. The hook may destroy this
    // object, so nothing after it should touch members.
    inFlight_ = false;
    if (const platform::Error* error = handle_.GetError()) {
        OnRequestFailedWithErrorCode(error->message, handle_.Body());
    } else {
        OnRequestResponseWithSuccess(handle_.Body());
    }
}

}  // namespace KTNetworkPlugin
