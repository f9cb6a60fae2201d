#pragma once
// KTLocalNotificationController: the reminder set, on the hub's object. Every time the game goes
// to the background it schedules again four reminders that the native alarm plugin
// (com.mistralworks.stonegate.TimeAlarm) shows one day, two days, one week and two weeks later,
// around 19:00 local time, each with its text from the remote configuration. It keeps no state:
// the plugin holds one alarm per id, and every schedule is preceded by a cancel of its id.
//
// A failing alarm call is logged ("Exception : " and the reason) and the rest still go out.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"

class KTLocalNotificationController : public engine::Component {
  public:
    static constexpr int kEveningHour = 19;
    static constexpr int kLateEveningHour = 21;
    static constexpr int kTestId = 13;
    static constexpr std::string_view kTestText = "Test local notification";

    // Cancels and schedules the reminder set.
    void DailyNotifications();
    // One alarm, `timeSeconds` from now: "time:id:title:text".
    void sendNotification(std::int64_t timeSeconds, int id, std::string_view title, std::string_view text);
    // The text is not passed on: the plugin knows an alarm by its id.
    void cancelNotification(int id, std::string_view text);
    // Id 13, after the given seconds; nothing in the game calls it.
    void TestNotification(std::int64_t timeSeconds);
};
