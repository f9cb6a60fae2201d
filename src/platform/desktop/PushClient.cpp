/*
 * Queues opened notifications as parsed JSON objects until the game fetches them. Open appends
 * from whichever thread it is called on, and TakeOpened empties the queue in one go once
 * Initialise has run. One mutex guards the queue, the flag and the log level.
 */
#include "platform/desktop/PushClient.h"

#include "platform/Log.h"

namespace platform::desktop {

void PushClient::Initialise(std::string_view applicationId, std::string_view senderProjectNo) {
    std::lock_guard lock(mutex_);
    initialised_ = true;
    // The ids name the service; neither is a secret.
    spdlog::info("push notifications set up for application {} (sender {})", applicationId, senderProjectNo);
}

bool PushClient::IsInitialised() const {
    std::lock_guard lock(mutex_);
    return initialised_;
}

void PushClient::SetLogLevel(LogLevel log, LogLevel /*visualAlerts*/) {
    // Alerts on screen are never shown on a desktop: the game itself routes the notification.
    std::lock_guard lock(mutex_);
    log_ = log;
}

bool PushClient::Open(std::string_view additionalData) {
    auto parsed = json::Parse(additionalData, {kMaxDataBytes, kMaxDataDepth});
    if (!parsed || !parsed->is_object()) {
        spdlog::warn("push notification ignored: its data is no JSON object ({})",
                     parsed ? "a JSON " + std::string(parsed->type_name()) : parsed.message());
        return false;
    }
    // Parsing touches no shared state, so the lock is taken only now and a long parse holds nobody
    // up.
    std::lock_guard lock(mutex_);
    if (log_ == LogLevel::Verbose) spdlog::debug("push notification opened: {}", parsed->dump());
    opened_.push_back(std::move(*parsed));
    return true;
}

std::vector<Json> PushClient::TakeOpened() {
    std::lock_guard lock(mutex_);
    if (!initialised_) return {};
    std::vector<Json> taken;
    // The swap leaves opened_ empty, so a notification is handed out only once.
    taken.swap(opened_);
    return taken;
}

}  // namespace platform::desktop
