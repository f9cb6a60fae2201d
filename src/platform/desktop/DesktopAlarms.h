#pragma once
// The reminder alarms of the desktop. It keeps one alarm per id, in a file of the app data folder
// so that they outlast the run, and shows an alarm that falls due while the game is in the
// background as a desktop notification. An alarm that falls due while the game is in front, or
// while it did not run at all, is dropped unseen: a reminder to come back means nothing to a
// player who is here.
//
// A watcher thread looks at the clock about once a second; Tick does the same look on demand.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/desktop/AlarmRequest.h"
#include "platform/desktop/NativePlugin.h"
#include "platform/desktop/Programs.h"

namespace platform::desktop {

struct DesktopAlarmsOptions {
    const DataDir* dataDir = nullptr;
    const Clock* clock = nullptr;
    // Runs the notification tool; none: a due alarm is only logged.
    Programs* programs = nullptr;
    std::string appName = "Tessora";
    // 0: no watcher thread; the owner calls Tick.
    std::chrono::milliseconds watchInterval{1000};
};

class DesktopAlarms : public TimeAlarm {
  public:
    static constexpr std::string_view kFileName = "reminderAlarms.json";
    static constexpr std::string_view kNotifyProgram = "notify-send";
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    // Reads the kept alarms; a damaged file is logged and the alarms start empty.
    explicit DesktopAlarms(DesktopAlarmsOptions options);
    ~DesktopAlarms() override;
    DesktopAlarms(const DesktopAlarms&) = delete;
    DesktopAlarms& operator=(const DesktopAlarms&) = delete;

    Status startAlarm(std::string_view request) override;
    Status cancelNotification(std::int32_t id) override;

    void SetInBackground(bool background);
    // Shows (in the background) or drops (in front) every alarm due by now.
    void Tick();
    // The alarms waiting, by id.
    std::vector<Alarm> Pending() const;

  private:
    void Load();
    void Save() const;  // with the lock held
    void Watch();

    DesktopAlarmsOptions options_;
    mutable std::mutex mutex_;
    std::vector<Alarm> alarms_;  // sorted by id, one per id
    std::atomic<bool> background_{false};
    bool stopping_ = false;
    std::condition_variable wake_;
    std::thread watcher_;
};

}  // namespace platform::desktop
