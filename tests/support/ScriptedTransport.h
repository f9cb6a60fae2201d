#pragma once
// A transport whose answers the test writes: by the start of the address, a status and a body,
// or no answer at all (held until the test lets it go, as a backend that never answers). What
// no rule names goes on to `next` (the built-in service, say) or fails as no network would.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpTransport.h"

namespace testing_support {

class ScriptedTransport : public platform::HttpTransport {
  public:
    struct Rule {
        std::string contains;  // a part of the address (method "POST " in front for posts)
        int status = 200;
        std::string body;
        bool hold = false;
    };

    explicit ScriptedTransport(std::shared_ptr<platform::HttpTransport> next = nullptr)
        : next_(std::move(next)) {}

    void Answer(std::string contains, int status, std::string body) {
        rules_.push_back({std::move(contains), status, std::move(body), false});
    }
    void Hold(std::string contains) { rules_.push_back({std::move(contains), 0, {}, true}); }
    void Forget() { rules_.clear(); }
    // Fails every held request as no network would.
    void ReleaseHeld();
    // Answers every held request, late.
    void AnswerHeld(int status, const std::string& body);
    std::size_t HeldCount() const { return held_.size(); }

    std::vector<std::string> seen;  // "GET url" or "POST url", in order

    void Start(std::shared_ptr<platform::HttpExchange> exchange) override;

  private:
    std::shared_ptr<platform::HttpTransport> next_;
    std::vector<Rule> rules_;
    std::vector<std::shared_ptr<platform::HttpExchange>> held_;
};

}  // namespace testing_support
