#pragma once
// A transport between the game and its services that damages the answers to some requests, by
// a part of their request line ("GET url" or "POST url"): each such answer keeps its status and
// gets its body cut short, emptied, replaced by noise or given wrong kinds of JSON values, from a
// seed. Everything else passes as it is. The service behind must answer on the caller's thread,
// as the built-in service does. Requests may come from any thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "platform/HttpTransport.h"
#include "support/Damage.h"

namespace testing_support {

class DamagingTransport : public platform::HttpTransport {
  public:
    explicit DamagingTransport(std::shared_ptr<platform::HttpTransport> next) : next_(std::move(next)) {}

    // From now on, answers to requests whose line holds one of these parts are damaged.
    void Damage(std::vector<std::string> parts, DamageKind kind, std::uint64_t seed);
    // From now on, nothing is damaged.
    void Stop();

    // Every request line seen, and how many answers were damaged.
    std::vector<std::string> Seen() const;
    int DamagedCount() const;

    void Start(std::shared_ptr<platform::HttpExchange> exchange) override;

  private:
    std::shared_ptr<platform::HttpTransport> next_;
    mutable std::mutex mutex_;
    std::vector<std::string> parts_;
    DamageKind kind_ = DamageKind::Noise;
    std::mt19937_64 random_;
    std::vector<std::string> seen_;
    int damaged_ = 0;
};

}  // namespace testing_support
