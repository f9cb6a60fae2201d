/*
 * Holds the pending calls in one list and runs those that have fallen due. Cancelling only marks
 * an entry while a run is under way, and marked entries are erased afterwards, because runDue
 * walks the list by index while the called methods may add or cancel entries.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/Log.h"

namespace engine::detail {

void DelayedCalls::add(Component& owner, MethodKey key, std::function<void()> call, float delay,
                       float interval, bool repeat) {
    // Written as a negation so that a NaN interval is refused too.
    if (repeat && !(interval >= kMinInterval)) {
        spdlog::error("invokeRepeating on '{}': interval {} s is below {} s; not scheduled",
                      owner.object().path(), interval, kMinInterval);
        return;
    }
    calls_.push_back(std::make_unique<Call>(
        Call{&owner, key, std::move(call), time_.time + std::max(0.0f, delay), interval, repeat}));
}

void DelayedCalls::cancel(const Component& owner, const MethodKey* key) {
    for (auto& c : calls_)
        if (c->owner == &owner && (!key || c->key == *key)) c->cancelled = true;
    if (!running_) std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

bool DelayedCalls::has(const Component& owner, const MethodKey* key) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
        return !c->cancelled && c->owner == &owner && (!key || c->key == *key);
    });
}

void DelayedCalls::runDue() {
    running_ = true;
    // Calls added while this runs wait for the next frame, even with no delay.
    std::size_t n = calls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Call& c = *calls_[i];  // the list holds pointers, so growing it leaves this in place
        while (!c.cancelled && c.due <= time_.time && !c.owner->destroying()) {
            if (c.repeat)
                c.due += c.interval;
            else
                c.cancelled = true;
            // The entry is settled before the call, so a one-time method no longer counts as
            // pending and may schedule itself again. With interval 0.5, due 1.0 and time 2.2 it
            // runs three times, leaving due at 2.5.
            c.call();
        }
    }
    running_ = false;
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

}  // namespace engine::detail
