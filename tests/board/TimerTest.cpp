/*
 * Feeds a board::Timer hand-made clock readings and checks the seconds it counts and the text it
 * shows; no real time passes, so the results are exact.
 */
#include "board/Timer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Timer, FormatsHoursMinutesAndSecondsCappingHoursAt99) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut, not rounded: 3599.9 gives 00:59:59. The cap touches just the hours, so
    // 360000 s (100 h) shows 99:00:00, less than 359999 s.
    const Case cases[] = {
        {0, "00:00:00"},    {59.99, "00:00:59"},  {60, "00:01:00"},       {3599.9, "00:59:59"},
        {3600, "01:00:00"}, {3725.5, "01:02:05"}, {360000, "99:00:00"},   {359999, "99:59:59"},
        {-4, "00:00:00"},   {NAN, "00:00:00"},    {INFINITY, "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(board::Timer::GetTime(c.seconds), c.text) << c.seconds;
}

TEST(Timer, APauseHoldsTheCountStill) {
    board::Timer timer;
    timer.Start(2);
    timer.OnRestart(10);
    timer.StartTimer(0);
    for (double now = 10; now <= 40; now += 0.5) timer.Update(now);
    timer.Pause();
    for (double now = 40; now <= 70; now += 0.5) timer.Update(now);
    EXPECT_DOUBLE_EQ(timer.TimeElapsed(), 30);
    timer.Resume();
    for (double now = 70; now <= 100; now += 0.5) timer.Update(now);
    // 90 s have passed since the start at 10, less the 30 s held: 60.
    EXPECT_DOUBLE_EQ(timer.TimeElapsed(), 100 - 10 - 30);
    timer.StopTimer();
    timer.Update(500);
    EXPECT_DOUBLE_EQ(timer.TimeElapsed(), 60);
}

TEST(Timer, AResumedGameCountsOnFromItsSavedSeconds) {
    board::Timer timer;
    timer.Start(0);
    timer.OnRestart(5);
    timer.StartTimer(83.5);
    timer.Update(5);
    EXPECT_EQ(timer.GetFormatedTime(), "00:01:23");
    // 83.5 + 1.6 = 85.1 s, shown as 1 min 25 s.
    timer.Update(6.6);
    EXPECT_EQ(timer.GetFormatedTime(), "00:01:25");
    EXPECT_TRUE(timer.IsRunning());
}

}  // namespace
