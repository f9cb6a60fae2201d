#pragma once
// The push notification service's client as the desktop has it: an opened notification is its
// additional data (a JSON object), handed in by `--notification` at start or by a later start
// through the notification channel, from any thread. The game takes them on its main thread once
// the client is set up, oldest first; until then they wait. Data that is no JSON object is
// ignored with a log line.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"

namespace platform::desktop {

class PushClient {
  public:
    // Additional data is a small object: anything larger is no notification of ours.
    static constexpr std::size_t kMaxDataBytes = 64u << 10;
    static constexpr int kMaxDataDepth = 16;

    enum class LogLevel { None, Verbose };

    // The service's set-up: its application id and sender project number.
    void Initialise(std::string_view applicationId, std::string_view senderProjectNo);
    bool IsInitialised() const;
    void SetLogLevel(LogLevel log, LogLevel visualAlerts);

    // An opened notification's additional data. Answers whether it was taken.
    bool Open(std::string_view additionalData);
    // Every notification opened so far, oldest first; none before Initialise.
    std::vector<Json> TakeOpened();

  private:
    mutable std::mutex mutex_;
    bool initialised_ = false;
    LogLevel log_ = LogLevel::None;
    std::vector<Json> opened_;
};

}  // namespace platform::desktop
