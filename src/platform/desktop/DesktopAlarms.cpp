/*
 * Keeps the alarms in memory and mirrors them to a JSON file. startAlarm, cancelNotification and
 * Tick change the list under mutex_ and call Save before letting go, so the file follows memory.
 * Tick, called by the watcher thread or the owner, takes out what is due, then shows or drops it
 * depending on background_. Load runs in the constructor ahead of the watcher, and the destructor
 * stops and joins that thread.
 */
#include "platform/desktop/DesktopAlarms.h"

#include <algorithm>

#include "platform/Json.h"
#include "platform/Log.h"

namespace platform::desktop {

namespace {

// Saved as every saved file of the game is: scalars as text, keys in a fixed order.
Json ToJson(const Alarm& alarm) {
    Json node = Json::object();
    node["id"] = std::to_string(alarm.id);
    node["due"] = alarm.due.FormatIso8601();
    node["title"] = alarm.title;
    node["text"] = alarm.text;
    return node;
}

}  // namespace

DesktopAlarms::DesktopAlarms(DesktopAlarmsOptions options) : options_(std::move(options)) {
    // Load changes alarms_ without the lock, which holds only because the watcher starts after it.
    Load();
    if (options_.watchInterval.count() > 0) watcher_ = std::thread(&DesktopAlarms::Watch, this);
}

DesktopAlarms::~DesktopAlarms() {
    {
        // The flag is set under the lock so the watcher cannot test it, miss the notify and then
        // sleep a whole interval more.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (watcher_.joinable()) watcher_.join();
}

void DesktopAlarms::Load() {
    if (!options_.dataDir->FileExists(kFileName)) return;
    auto text = options_.dataDir->ReadText(kFileName, kMaxFileBytes);
    if (!text) {
        spdlog::error("alarms: cannot read {}: {}", kFileName, text.message());
        return;
    }
    if (text->empty()) return;
    auto parsed = json::Parse(*text);
    if (!parsed || !parsed->is_object()) {
        spdlog::error("alarms: {} is damaged ({}); the alarms start afresh", kFileName,
                      parsed ? "no JSON object" : parsed.message());
        return;
    }
    for (const Json& node : json::List(*parsed, "alarms")) {
        auto due = DateTime::ParseIso8601(json::Text(node, "due"));
        auto id = json::ParseInteger(json::Text(node, "id"));
        if (!due || !id) {
            spdlog::warn("alarms: an entry of {} without a due time or id is left out", kFileName);
            continue;
        }
        Alarm alarm{*id, *due, json::Text(node, "title"), json::Text(node, "text")};
        // Of two entries with one id the later one wins, which keeps the list to one alarm per id.
        std::erase_if(alarms_, [&](const Alarm& a) { return a.id == alarm.id; });
        alarms_.push_back(std::move(alarm));
    }
    std::sort(alarms_.begin(), alarms_.end(), [](const Alarm& a, const Alarm& b) { return a.id < b.id; });
}

void DesktopAlarms::Save() const {
    Json list = Json::array();
    for (const Alarm& alarm : alarms_) list.push_back(ToJson(alarm));
    Json root = Json::object();
    root["alarms"] = std::move(list);
    if (auto written = options_.dataDir->WriteFile(kFileName, root.dump(2) + "\n"); !written) {
        // Kept in memory all the same: they still show while this run lasts.
        spdlog::error("alarms: cannot save {}: {}", kFileName, written.message());
    }
}

Status DesktopAlarms::startAlarm(std::string_view request) {
    auto parsed = ParseAlarmRequest(request);
    if (!parsed) return parsed.error();
    // The delay becomes a fixed due time here, so a restart does not begin the count again; with 0
    // or negative seconds the alarm is due already.
    Alarm alarm{parsed->id, options_.clock->NowUtc().AddSeconds(parsed->seconds), std::move(parsed->title),
                std::move(parsed->text)};
    std::lock_guard lock(mutex_);
    std::erase_if(alarms_, [&](const Alarm& a) { return a.id == alarm.id; });
    alarms_.push_back(std::move(alarm));
    std::sort(alarms_.begin(), alarms_.end(), [](const Alarm& a, const Alarm& b) { return a.id < b.id; });
    Save();
    return {};
}

Status DesktopAlarms::cancelNotification(std::int32_t id) {
    std::lock_guard lock(mutex_);
    // An unknown id is no error and leaves the file untouched.
    if (std::erase_if(alarms_, [&](const Alarm& a) { return a.id == id; }) > 0) Save();
    return {};
}

void DesktopAlarms::SetInBackground(bool background) {
    background_.store(background);
}

std::vector<Alarm> DesktopAlarms::Pending() const {
    std::lock_guard lock(mutex_);
    return alarms_;
}

void DesktopAlarms::Tick() {
    std::vector<Alarm> due;
    {
        std::lock_guard lock(mutex_);
        // One reading of the clock serves both passes: a second one could erase an alarm that came
        // due in between and was never copied to be shown.
        const DateTime now = options_.clock->NowUtc();
        for (const Alarm& alarm : alarms_)
            if (alarm.due <= now) due.push_back(alarm);
        if (due.empty()) return;
        // Erased and saved before showing, so an alarm whose tool fails to start is not tried
        // again.
        std::erase_if(alarms_, [&](const Alarm& a) { return a.due <= now; });
        Save();
    }
    // The lock is released by now, so starting the tool does not hold up startAlarm.
    const bool background = background_.load();
    for (const Alarm& alarm : due) {
        if (!background) {
            spdlog::info("alarm {} fell due with the game in front: not shown", alarm.id);
            continue;
        }
        if (!options_.programs) {
            spdlog::info("alarm {} fell due: {}: {}", alarm.id, alarm.title, alarm.text);
            continue;
        }
        // "--" ends the tool's options: a title that begins with "-" is still the title.
        auto shown = options_.programs->Start(
            {std::string(kNotifyProgram), "--app-name=" + options_.appName, "--", alarm.title, alarm.text});
        if (!shown) spdlog::error("alarm {}: cannot show it: {}", alarm.id, shown.message());
    }
}

void DesktopAlarms::Watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, options_.watchInterval);
        if (stopping_) break;
        // Tick locks mutex_ itself, and one thread must not lock a std::mutex twice. Waking early
        // is harmless, as Tick compares the due times.
        lock.unlock();
        Tick();
        lock.lock();
    }
}

}  // namespace platform::desktop
