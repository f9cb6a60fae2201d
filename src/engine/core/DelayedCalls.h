#pragma once
// DelayedCalls: the World's list of delayed and repeating calls (Component::invoke). Internal.
//
// Invariants: a call runs only while its component lives; a call made during the phase waits for
// the next one; a repeating call falls due at delay, delay + interval, delay + 2 interval, ...
// and runs once for each time it fell due (so a long frame catches up).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/MethodKey.h"
#include "engine/core/Time.h"

namespace engine {
class Component;
}

namespace engine::detail {

class DelayedCalls {
  public:
    // Shorter intervals would make a slow frame call a method thousands of times.
    static constexpr float kMinInterval = 0.001f;

    explicit DelayedCalls(const Time& time) : time_(time) {}

    void add(Component& owner, MethodKey key, std::function<void()> call, float delay, float interval,
             bool repeat);
    // key null: every call of the owner.
    void cancel(const Component& owner, const MethodKey* key);
    bool has(const Component& owner, const MethodKey* key) const;

    void runDue();

  private:
    struct Call {
        Component* owner;
        MethodKey key;
        std::function<void()> call;
        double due;
        float interval;
        bool repeat;
        bool cancelled = false;
    };
    const Time& time_;
    std::vector<std::unique_ptr<Call>> calls_;
    bool running_ = false;
};

}  // namespace engine::detail
