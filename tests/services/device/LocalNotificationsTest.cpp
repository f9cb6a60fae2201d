// Reminders: the set scheduled on every pause around 19:00 local time, the free-pack branch, the
// pauses that schedule nothing, a failing alarm call, and the desktop's alarms holding one per id.
#include <gtest/gtest.h>

#include <charconv>

#include "core/KTConfigurationModel.h"
#include "core/KTConstants.h"
#include "engine/core/World.h"
#include "platform/PrefStore.h"
#include "platform/desktop/DesktopAlarms.h"
#include "services/device/DeviceTestSupport.h"
#include "services/device/KTLocalNotificationController.h"
#include "services/device/KTQuitGameScript.h"
#include "support/LogCapture.h"

namespace devicetest {
namespace {

using platform::DateTime;

// One startAlarm request taken apart. The seconds are a delay counted from the moment of
// scheduling, not a time of day.
struct Alarm {
    std::int64_t seconds;
    int id;
    std::string title, text;
};

// "startAlarm(90000:1:Tessora:text)" read back.
Alarm Parse(const std::string& call) {
    // Takes what lies between the brackets: the start skips the opening one, and the 2 in the
    // length leaves out both it and the closing one.
    const std::string request = call.substr(call.find('(') + 1, call.size() - call.find('(') - 2);
    Alarm a{};
    const auto c1 = request.find(':'), c2 = request.find(':', c1 + 1), c3 = request.find(':', c2 + 1);
    std::from_chars(request.data(), request.data() + c1, a.seconds);
    std::from_chars(request.data() + c1 + 1, request.data() + c2, a.id);
    a.title = request.substr(c2 + 1, c3 - c2 - 1);
    // Everything after the third colon is the text, so a text with its own colon, such as "free
    // puzzle: come back", stays in one piece.
    a.text = request.substr(c3 + 1);
    return a;
}

class LocalNotificationsTest : public ::testing::Test {
  protected:
    LocalNotificationsTest()
        : run_(platform::desktop::NativePlugins{nullptr, &alarm_, nullptr, nullptr, nullptr}) {
        // The controllers join the hub after the bridge is installed and its first frame has run,
        // so the alarm plugin is in place before any pause can reach them.
        run_.hub().add<KTLocalNotificationController>();
        run_.hub().add<KTQuitGameScript>();
        KTConfigurationModel& texts = run_.director->Configuration();
        texts._oneDayNotification = "one day";
        texts._twoDayNotification = "two days";
        texts._oneWeekNotification = "one week";
        texts._fortnightNotification = "two weeks";
        texts._freePuzzleNotification = "free puzzle: come back";
    }

    // The device's clock at this local time, at UTC+05:30.
    void LocalTime(int hour, int minute, int second) {
        run_.game.clock->SetUtcOffsetMinutes(330);
        // The clock is set in UTC, so the offset is taken off the local time: 18:00 local becomes
        // 12:30 UTC. The half-hour offset would expose code that counts in whole hours or takes
        // UTC for local time.
        run_.game.clock->Set(DateTime::FromCivil(2031, 3, 5, hour, minute, second)->AddMinutes(-330));
    }

    std::vector<std::string> PauseAndResume() {
        // Calls from earlier rounds are dropped so that each round is counted alone. The resume is
        // part of the round, so an alarm changed by it would upset the expected count too.
        alarm_.calls.clear();
        run_.world().app().pause(true);
        run_.world().app().pause(false);
        return alarm_.calls;
    }

    // Declared before run_ because run_ is constructed with its address and has to be destroyed
    // first.
    FakeTimeAlarm alarm_;
    DeviceRun run_;
};

TEST_F(LocalNotificationsTest, EveryPauseSchedulesTheFourRemindersAroundSevenInTheEvening) {
    struct Case {
        int hour, minute, second;
        // Negative when seven has passed. At 23:00 it is -14400, so the one-day reminder comes
        // after 86400 - 14400 = 72000 seconds, which is 19:00 the next day. At 6:30:15 it is 12
        // hours, 29 minutes and 45 seconds, or 44985.
        std::int64_t toSeven;  // seconds from that time of day to 19:00
    } cases[] = {{18, 0, 0, 3600}, {23, 0, 0, -14400}, {6, 30, 15, 44985}, {19, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        LocalTime(c.hour, c.minute, c.second);
        const auto calls = PauseAndResume();
        // Four reminders, each a cancel followed by a start.
        ASSERT_EQ(calls.size(), 8u);
        const std::pair<int, std::int64_t> expected[] = {{KTConstants::ONE_DAY_ID, 86400},
                                                         {KTConstants::TWO_DAY_ID, 172800},
                                                         {KTConstants::WEEK_ID, 604800},
                                                         {KTConstants::FORTNIGHT_ID, 1296000}};
        const std::string texts[] = {"one day", "two days", "one week", "two weeks"};
        // One shift for the whole set, within half an hour either way.
        const std::int64_t shift = Parse(calls[1]).seconds - 86400 - c.toSeven;
        // The shift is random, so it is worked back from the first reminder's delay. The lower end
        // is included and the upper one is not.
        EXPECT_GE(shift, -KTConstants::RANDOM_PERIOD);
        EXPECT_LT(shift, KTConstants::RANDOM_PERIOD);
        for (int i = 0; i < 4; ++i) {
            // The cancel has to come before the start of the same id, or it would remove the
            // reminder just scheduled.
            EXPECT_EQ(calls[2 * i], "cancelNotification(" + std::to_string(expected[i].first) + ")");
            const Alarm a = Parse(calls[2 * i + 1]);
            EXPECT_EQ(a.id, expected[i].first);
            // For the first reminder this holds by the way the shift was found. The other three
            // carry the proof that one shift serves the whole set.
            EXPECT_EQ(a.seconds, c.toSeven + shift + expected[i].second);
            EXPECT_EQ(a.title, "Tessora");
            EXPECT_EQ(a.text, texts[i]);
        }
    }
}

TEST_F(LocalNotificationsTest, NothingIsScheduledDuringASocialLogInOrAPackDownloadNorOnResume) {
    // Either flag alone is enough to hold the reminders back.
    for (auto [login, download] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        run_.director->IsFacebookConnect = login;
        run_.director->IsInAppPurchase = download;
        EXPECT_TRUE(PauseAndResume().empty());
    }
    // Both flags are cleared first, so the empty list below is due to the resume and not to them.
    run_.director->IsFacebookConnect = false;
    run_.director->IsInAppPurchase = false;
    alarm_.calls.clear();
    run_.world().app().pause(false);
    EXPECT_TRUE(alarm_.calls.empty()) << "a resume changed the alarms";
}

TEST_F(LocalNotificationsTest, AFreePackRecentlyGotRemindsOfItsPuzzlesFirst) {
    struct Case {
        const char* name;
        int daysAgo;  // negative: in the future
        int remainingDays;
        bool freeFirstDay;
        bool freeSecondDay;  // scheduled, and then replaced by the two-day reminder of the same id
    } cases[] = {
        {"got a day ago with five days to go", 1, 5, true, true},
        {"got a day ago with three days to go", 1, 3, true, false},
        {"got a day ago with two days to go", 1, 2, false, false},
        {"no days to go", 1, 0, false, false},
        {"no days stored, got in the future", -3, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalTime(18, 0, 0);
        platform::PrefStore& prefs = run_.director->Preferences();
        const DateTime localNow = DateTime::FromCivil(2031, 3, 5, 18).value();
        // The time is stored as local time, matching the 18:00 that the device's clock shows. A
        // negative daysAgo turns into days ahead: -3 gives 8 March, while 1 gives 4 March.
        prefs.SetString(KTConstants::FREE_PACK_DOWNLOAD_TIME, localNow.AddDays(-c.daysAgo).FormatSaved());
        // A count of 0 removes the key and does not store a zero. The last two cases therefore
        // differ only in their date: got yesterday, the pack brings no free reminder, but got in
        // the future it brings both.
        if (c.remainingDays) {
            prefs.SetInt(KTConstants::FREE_PACK_REMAINING_DAYS, c.remainingDays);
        } else {
            prefs.Remove(KTConstants::FREE_PACK_REMAINING_DAYS);
        }
        const auto calls = PauseAndResume();
        // The extra free reminder for the second day adds one more cancel and start to the usual
        // eight calls.
        ASSERT_EQ(calls.size(), c.freeSecondDay ? 10u : 8u);
        const Alarm first = Parse(calls[1]);
        EXPECT_EQ(first.text, c.freeFirstDay ? "free puzzle: come back" : "one day");
        if (c.freeSecondDay) {
            const Alarm second = Parse(calls[3]);
            EXPECT_EQ(second.id, KTConstants::TWO_DAY_NEXT_ID);
            EXPECT_EQ(second.text, "free puzzle: come back");
            // At 21:00 on the second day, two hours after the other reminders' hour.
            EXPECT_EQ(second.seconds - first.seconds, 86400 + 7200);
        }
        // Counted from the end, because the extra pair moves the front. The last six calls are the
        // two-day, one-week and fortnight pairs, so the two-day start is at index 5 of ten calls
        // or 3 of eight. Coming after the free reminder of the same id, it is the one that
        // remains.
        const Alarm twoDays = Parse(calls[calls.size() - 5]);
        EXPECT_EQ(twoDays.id, KTConstants::TWO_DAY_ID);
        EXPECT_EQ(twoDays.text, "two days");
    }
}

TEST_F(LocalNotificationsTest, AFailingAlarmCallIsLoggedAndTheOthersStillGoOut) {
    // Both ways to fail are tried at once: the start returns an error and the cancel throws. All
    // eight calls must still be made, so a throw from a cancel may not skip the start after it,
    // nor any later reminder.
    alarm_.failing = {{"startAlarm", "the alarm service is down"}, {"cancelNotification", "throw"}};
    testing_support::LogCapture log;
    EXPECT_EQ(PauseAndResume().size(), 8u);
    // A returned error is logged as an error, while a thrown exception is logged as info.
    EXPECT_GE(log.Count("[error] Exception : the alarm service is down"), 1) << log.Text();
    EXPECT_GE(log.Count("[info] Exception : cancelNotification threw"), 1) << log.Text();
}

TEST(LocalNotifications, TheDesktopsAlarmsHoldOneReminderPerIdHoweverOftenTheGamePauses) {
    // The run is made without plugins first, because the desktop alarms need its data directory
    // and clock. Only then can Install hand them to the bridge.
    DeviceRun run;
    platform::desktop::DesktopAlarms alarms(
        {&run.game.dir(), run.game.clock.get(), nullptr, "Tessora", std::chrono::milliseconds(0)});
    run.Install({nullptr, &alarms, nullptr, nullptr, nullptr});
    run.hub().add<KTLocalNotificationController>();
    run.hub().add<KTQuitGameScript>();
    // Two pauses send eight starts in all. Only if each replaces the alarm with its id are four
    // left at the end.
    for (int i = 0; i < 2; ++i) {
        run.world().app().pause(true);
        run.world().app().pause(false);
    }
    std::vector<int> ids;
    for (const auto& alarm : alarms.Pending()) {
        ids.push_back(alarm.id);
        // The pending alarm holds a moment in UTC, worked out from the delay in the request. Even
        // just before midnight the one-day reminder is at least 86400 - 18000 - 1800 = 66600
        // seconds ahead, so no time of day or shift can put one in the past.
        EXPECT_GT(alarm.due, run.game.clock->NowUtc());
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 7, 15}));
}

}  // namespace
}  // namespace devicetest
