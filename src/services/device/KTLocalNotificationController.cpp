/*
 * Plans the reminders as alarms of the native TimeAlarm plugin, each given as seconds from now.
 * DailyNotifications works out how far away the evening hours are, shifts them by one random
 * amount, picks the free-pack or the ordinary text, and then goes through cancelNotification and
 * sendNotification for each id. The cancel comes first so that a repeated run replaces an alarm.
 * Preferences and texts are read afresh on each run.
 */
#include "services/device/KTLocalNotificationController.h"

#include <fmt/format.h>

#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "core/KTConstants.h"
#include "core/KTRunContext.h"
#include "engine/core/World.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "services/device/KTNativeBridge.h"

using platform::desktop::NativePlugins;
using platform::desktop::TimeAlarm;

namespace {

constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kSecondsPerDay = 86400;

}  // namespace

void KTLocalNotificationController::sendNotification(std::int64_t timeSeconds, int id, std::string_view title,
                                                     std::string_view text) {
    const std::string request = fmt::format("{}:{}:{}:{}", timeSeconds, id, title, text);
    // A failure is logged and not returned, so DailyNotifications carries on with the next
    // reminder.
    if (auto failed =
            KTNativeBridge::CallNative(world(), &NativePlugins::timeAlarm, "startAlarm",
                                       [&](TimeAlarm& alarm) { return alarm.startAlarm(request); })) {
        spdlog::error("Exception : {}", failed->message);
    }
}

void KTLocalNotificationController::cancelNotification(int id, std::string_view /*text*/) {
    const auto id32 = static_cast<std::int32_t>(id);
    if (auto failed =
            KTNativeBridge::CallNative(world(), &NativePlugins::timeAlarm, "cancelNotification",
                                       [&](TimeAlarm& alarm) { return alarm.cancelNotification(id32); })) {
        spdlog::info("Exception : {}", failed->message);
    }
}

void KTLocalNotificationController::TestNotification(std::int64_t timeSeconds) {
    cancelNotification(kTestId, kTestText);
    sendNotification(timeSeconds, kTestId, kTestText, kTestText);
}

void KTLocalNotificationController::DailyNotifications() {
    GameDirector* director = GameDirector::Instance(world());
    if (!director) return;
    const platform::Clock& clock = *director->Context().clock;
    const KTConfigurationModel& texts = director->Configuration();
    platform::PrefStore& prefs = director->Preferences();

    // The device's own time of day, in whole seconds.
    const platform::DateTime local = clock.NowUtc().AddMinutes(clock.UtcOffsetMinutes());
    const platform::CivilTime now = local.Civil();
    // At 20:30:00 this is 73800, so s19 is 68400 - 73800 = -5400 and s21 is 75600 - 73800 = 1800.
    const std::int64_t ofDay = now.hour * kSecondsPerHour + now.minute * kSecondsPerMinute + now.second;
    const std::int64_t s19 = kEveningHour * kSecondsPerHour - ofDay;  // negative after 19:00
    const std::int64_t s21 = kLateEveningHour * kSecondsPerHour - ofDay;
    // One shift for the whole set, so that not every player is reminded at the same minute.
    const int r = world().random().range(-KTConstants::RANDOM_PERIOD, KTConstants::RANDOM_PERIOD);
    // May be negative, so it is not sent alone: each use below adds its reminder's period, which
    // moves the alarm to a later day.
    const std::int64_t t19 = r + s19;
    const std::int64_t t21 = r + s21;

    // Stays false when no download time is saved, the saved text cannot be parsed or the pack is
    // in its last day; the ordinary one-day text then goes out under the same id.
    bool freePack = false;
    const std::string downloaded = prefs.GetString(KTConstants::FREE_PACK_DOWNLOAD_TIME);
    if (!downloaded.empty()) {
        const auto since = platform::DateTime::ParseSaved(downloaded);
        // With 3 days stored, a pack fetched 30 hours ago has an age of 108000 s. That is under 2
        // * 86400 = 172800, so the one-day reminder speaks of the free pack; it is not under 1 *
        // 86400, so the second one is left out. A stored 0 gives a negative limit, which no past
        // download meets.
        const std::int64_t days = prefs.GetInt(KTConstants::FREE_PACK_REMAINING_DAYS);
        if (!since) {
            spdlog::warn("reminders: the free pack's download time '{}' is no date", downloaded);
        } else if ((local - *since).count() / 1000 < (days - 1) * kSecondsPerDay) {
            freePack = true;
            cancelNotification(KTConstants::ONE_DAY_ID, "");
            sendNotification(t19 + KTConstants::ONE_DAY_PERIOD, KTConstants::ONE_DAY_ID,
                             KTConstants::ONE_DAY_TITLE, texts._freePuzzleNotification);
            if ((local - *since).count() / 1000 < (days - 2) * kSecondsPerDay) {
                cancelNotification(KTConstants::TWO_DAY_NEXT_ID, "");
                // Built on t21, so it falls two hours later in the evening than the others of this
                // run; the shift r is the same.
                sendNotification(t21 + KTConstants::TWO_DAY_PERIOD, KTConstants::TWO_DAY_NEXT_ID,
                                 KTConstants::TWO_DAY_NEXT_TITLE, texts._freePuzzleNotification);
            }
        }
    }
    if (!freePack) {
        cancelNotification(KTConstants::ONE_DAY_ID, "");
        sendNotification(t19 + KTConstants::ONE_DAY_PERIOD, KTConstants::ONE_DAY_ID,
                         KTConstants::ONE_DAY_TITLE, texts._oneDayNotification);
    }
    // The two-day reminder replaces a free-pack one of the same id, as it always has.
    cancelNotification(KTConstants::TWO_DAY_ID, "");
    sendNotification(t19 + KTConstants::TWO_DAY_PERIOD, KTConstants::TWO_DAY_ID, KTConstants::TWO_DAY_TITLE,
                     texts._twoDayNotification);
    // This and the fortnight reminder do not depend on the free pack.
    cancelNotification(KTConstants::WEEK_ID, "");
    sendNotification(t19 + KTConstants::WEEK_PERIOD, KTConstants::WEEK_ID, KTConstants::WEEK_TITLE,
                     texts._oneWeekNotification);
    cancelNotification(KTConstants::FORTNIGHT_ID, "");
    sendNotification(t19 + KTConstants::FORTNIGHT_PERIOD, KTConstants::FORTNIGHT_ID,
                     KTConstants::FORTNIGHT_TITLE, texts._fortnightNotification);
}
