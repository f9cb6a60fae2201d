/*
 * Passes requests on to the next transport, but answers those whose request line holds a chosen
 * part with a damaged body. Such a request is made again as an inner exchange, and its status and
 * broken bytes then go to the caller's exchange. One mutex guards the choice, the generator and
 * the records, and is not held while the next transport runs.
 */
#include "support/DamagingTransport.h"

#include "platform/HttpExchange.h"

namespace testing_support {

namespace {
// An answer taken whole into memory before it is damaged: archives and pictures too.
constexpr std::uint64_t kMostAnswerBytes = 512ull << 20;
}  // namespace

void DamagingTransport::Damage(std::vector<std::string> parts, DamageKind kind, std::uint64_t seed) {
    std::lock_guard lock(mutex_);
    parts_ = std::move(parts);
    kind_ = kind;
    // Each damaged answer draws from this one series, so a repeat needs the same answers in the
    // same order.
    random_.seed(seed);
}

void DamagingTransport::Stop() {
    std::lock_guard lock(mutex_);
    parts_.clear();
}

std::vector<std::string> DamagingTransport::Seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

int DamagingTransport::DamagedCount() const {
    std::lock_guard lock(mutex_);
    return damaged_;
}

void DamagingTransport::Start(std::shared_ptr<platform::HttpExchange> exchange) {
    const platform::HttpRequest& request = exchange->Request();
    const std::string line =
        std::string(request.method == platform::HttpMethod::Post ? "POST " : "GET ") + request.url;
    bool damage = false;
    {
        std::lock_guard lock(mutex_);
        seen_.push_back(line);
        for (const std::string& part : parts_) damage = damage || line.find(part) != std::string::npos;
    }
    if (!damage) {
        next_->Start(std::move(exchange));
        return;
    }
    // The same request, answered into memory.
    platform::HttpRequest inMemory = request;
    inMemory.downloadTo.clear();
    inMemory.maxBodyBytes = kMostAnswerBytes;
    auto inner = std::make_shared<platform::HttpExchange>(std::move(inMemory));
    next_->Start(inner);
    // A late answer would leave the caller's exchange waiting for ever, so it is ended here with
    // an error.
    if (!inner->IsDone()) {
        inner->Cancel();
        exchange->Fail(
            platform::MakeError(platform::ErrorKind::Network, "the service behind did not answer at once"));
        return;
    }
    // Status 0 means no answer came, so the error passes through and nothing is counted. A 404 is
    // an answer, and its body is damaged.
    if (inner->StatusCode() == 0) {
        exchange->Fail(
            inner->GetError().value_or(platform::MakeError(platform::ErrorKind::Network, "no answer")));
        return;
    }
    std::string body;
    {
        std::lock_guard lock(mutex_);
        body = Damaged(inner->Body(), kind_, random_);
        ++damaged_;
    }
    exchange->SetStatus(inner->StatusCode());
    // The total is the damaged length, so a cut body does not show as a short download.
    exchange->SetTotal(body.size());
    if (exchange->Deliver(body.data(), body.size())) exchange->Finish();
}

}  // namespace testing_support
