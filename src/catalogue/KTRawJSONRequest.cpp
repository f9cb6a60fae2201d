/*
 * Turns every way a request can end into one envelope and hands it to the registered callback. The
 * two hooks called by the base class both finish in Deliver, the single place that checks the
 * receiver and may destroy the object.
 */
#include "catalogue/KTRawJSONRequest.h"

#include "engine/core/Object.h"
#include "platform/Log.h"

namespace KTNetworkPlugin {

namespace {
constexpr std::string_view kFailedEnvelopeText = R"({"result":{"status":4000}})";
}

platform::Json KTRawJSONRequest::FailedEnvelope() {
    return platform::Json::parse(kFailedEnvelopeText);
}

platform::Json KTRawJSONRequest::ReadEnvelope(const std::string& text) {
    if (text.empty()) return FailedEnvelope();
    auto parsed = platform::json::Parse(text);
    if (!parsed) {
        spdlog::info("Exception ========= {}", parsed.message());
        return FailedEnvelope();
    }
    // Only a well-formed envelope is an answer: anything else is the same as no answer.
    if (!parsed->is_object() || !parsed->contains("result") || !(*parsed)["result"].is_object()) {
        spdlog::info("Exception ========= the reply holds no \"result\" object");
        return FailedEnvelope();
    }
    // Status is not looked at here: {"result":{}} passes, while {"result":5} has already become
    // the failed envelope.
    return std::move(*parsed);
}

void KTRawJSONRequest::OnRequestResponseWithSuccess(const std::string& response) {
    spdlog::info("Raw JSON---->   Request Success");
    Deliver(ReadEnvelope(response));
}

void KTRawJSONRequest::OnRequestFailedWithErrorCode(const std::string& error, const std::string& response) {
    spdlog::info("Raw JSON---->   Request Failed Error{} ", error);
    spdlog::info("Raw JSON---->   Request Failed Text{} ", response);
    spdlog::info("Json string : {}", kFailedEnvelopeText);
    platform::Json reply = FailedEnvelope();
    spdlog::info("{}", reply.dump());
    Deliver(reply);
}

// The token is tested first because the callback holds a plain pointer to the receiver. A vanished
// receiver skips only the callback; the object is still destroyed if asked, and that comes last so
// the callback runs while the request exists.
void KTRawJSONRequest::Deliver(const platform::Json& reply) {
    if (callback_ && engine::Lifetime::alive(receiverAlive_)) callback_(reply);
    if (destroyWhenAnswered_) object().destroy();
}

}  // namespace KTNetworkPlugin
