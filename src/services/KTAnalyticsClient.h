#pragma once
// One analytics service as this game runs it: events by name with their properties, the user id
// and the user properties, appended as JSON lines to a file of its own under the app data
// folder. Nothing leaves the machine. The file is bounded: once a line would take it past its
// size, it becomes the one older copy (".1", replacing the one before) and a new file begins, so
// the two together never hold more than twice the bound.
//
// Callers never wait and are never told of a failure: a line that cannot be written is logged
// and dropped.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/Json.h"

class KTAnalyticsClient {
  public:
    static constexpr std::size_t kDefaultMaxBytes = 256u << 10;
    static constexpr std::string_view kFolder = "analytics";
    static constexpr mode_t kFileMode = 0644;

    // The folder and the clock must outlive the client.
    KTAnalyticsClient(const platform::DataDir& dir, const platform::Clock& clock, std::string service,
                      std::size_t maxBytes = kDefaultMaxBytes);

    void LogEvent(std::string_view name, const platform::Json& properties = platform::Json::object());
    void SetUserId(std::string_view id) { userId_ = id; }
    void SetUserProperties(platform::Json properties) { userProperties_ = std::move(properties); }
    const std::string& UserId() const { return userId_; }

    // "analytics/<service>.jsonl", and its older copy.
    std::string FileName() const;
    std::string OlderFileName() const { return FileName() + ".1"; }

  private:
    void Append(const std::string& line);

    const platform::DataDir& dir_;
    const platform::Clock& clock_;
    std::string service_;
    std::size_t maxBytes_;
    std::string userId_;
    platform::Json userProperties_ = platform::Json::object();
};
