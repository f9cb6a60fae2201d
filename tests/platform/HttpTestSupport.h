#pragma once
// Polling a request the way the game does, once a "frame", with a generous guard so that a
// broken client fails the test instead of hanging it.
#include <chrono>
#include <thread>

#include "platform/HttpClient.h"

namespace platform::testing {

template <class Condition>
bool PollUntil(Condition done, std::chrono::seconds guard = std::chrono::seconds(30)) {
    auto end = std::chrono::steady_clock::now() + guard;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline bool WaitDone(const HttpHandle& handle) {
    return PollUntil([&] { return handle.IsDone(); });
}

}  // namespace platform::testing
