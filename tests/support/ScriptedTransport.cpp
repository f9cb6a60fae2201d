/*
 * Answers requests from a list of rules, keeping the ones to be held until the test answers or
 * fails them. Requests that no rule matches go to the next transport, or fail when there is none.
 */
#include "support/ScriptedTransport.h"

#include "platform/HttpExchange.h"

namespace testing_support {

void ScriptedTransport::Start(std::shared_ptr<platform::HttpExchange> exchange) {
    const platform::HttpRequest& request = exchange->Request();
    std::string line =
        std::string(request.method == platform::HttpMethod::Post ? "POST " : "GET ") + request.url;
    // Recorded before any rule is tried, so held, forwarded and failed requests are listed too.
    seen.push_back(line);
    for (const Rule& rule : rules_) {
        // The first matching rule in the order added wins, so a narrow rule must come before a
        // broader one.
        if (line.find(rule.contains) == std::string::npos) continue;
        if (rule.hold) {
            held_.push_back(std::move(exchange));
            return;
        }
        exchange->SetStatus(rule.status);
        exchange->SetTotal(rule.body.size());
        // Finish follows only when Deliver accepts the body.
        if (exchange->Deliver(rule.body.data(), rule.body.size())) exchange->Finish();
        return;
    }
    if (next_) {
        next_->Start(std::move(exchange));
        return;
    }
    exchange->Fail(platform::MakeError(platform::ErrorKind::Network, "no network in this test"));
}

void ScriptedTransport::AnswerHeld(int status, const std::string& body) {
    for (auto& exchange : held_) {
        exchange->SetStatus(status);
        if (exchange->Deliver(body.data(), body.size())) exchange->Finish();
    }
    held_.clear();
}

void ScriptedTransport::ReleaseHeld() {
    for (auto& exchange : held_)
        exchange->Fail(platform::MakeError(platform::ErrorKind::Network, "released without an answer"));
    held_.clear();
}

}  // namespace testing_support
