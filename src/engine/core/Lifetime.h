#pragma once
// Lifetime: the "is it still there?" flag shared by a target and every reference to it.
//
// Objects, components and scenes each own one. Handles, event subscriptions and callbacks hold
// the token and check it before they touch the target, so a reference kept across frames never
// dangles. Invariant: the token reads false from the moment the owner ends (end() or the
// destructor) for as long as anyone still holds it.
#include <memory>

namespace engine {

class Lifetime {
  public:
    using Token = std::shared_ptr<const bool>;

    Lifetime() : alive_(std::make_shared<bool>(true)) {}
    ~Lifetime() { *alive_ = false; }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    // Ends the lifetime before the owner's memory goes, so that callbacks run during the
    // owner's teardown already see it as gone.
    void end() { *alive_ = false; }
    bool alive() const { return *alive_; }
    Token token() const { return alive_; }

    static bool alive(const Token& token) { return token && *token; }

  private:
    std::shared_ptr<bool> alive_;
};

// Anything that can be referred to across frames: it hands out its lifetime.
template <class T>
concept HasLifetime = requires(const T& t) {
    { t.lifetime() } -> std::same_as<const Lifetime&>;
};

}  // namespace engine
