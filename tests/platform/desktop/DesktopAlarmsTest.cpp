// Reminder alarms on a desktop: the request text, one alarm per id kept across runs, and an alarm
// that falls due shown (in the background, by a stand-in notification tool) or dropped (in front).
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/Json.h"
#include "platform/TempFolder.h"
#include "platform/desktop/AlarmRequest.h"
#include "platform/desktop/DesktopAlarms.h"
#include "platform/desktop/NativeTestSupport.h"
#include "platform/desktop/Programs.h"

namespace platform::desktop {
namespace {

using namespace testing;
namespace fs = std::filesystem;

TEST(AlarmRequest, PartsAtTheFirstThreeColonsAndRefusesWhatIsNoRequest) {
    // The fourth colon belongs to the text, so a reminder may hold colons of its own.
    auto parsed = ParseAlarmRequest("90000:1:Tessora:Come back: a new puzzle waits");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->seconds, 90000);
    EXPECT_EQ(parsed->id, 1);
    EXPECT_EQ(parsed->title, "Tessora");
    EXPECT_EQ(parsed->text, "Come back: a new puzzle waits");
    // A negative delay parses, and the third colon with nothing after it gives an empty text.
    // Leaving that colon out, as "90000:1:Tessora" does below, makes the request corrupt.
    auto past = ParseAlarmRequest("-14400:15:Tessora:");
    ASSERT_TRUE(past);
    EXPECT_EQ(past->seconds, -14400);
    EXPECT_EQ(past->text, "");

    // Numbers must be plain and fit: 4294967296 is 2^32, one more than 32 bits can hold, and a
    // leading blank or an exponent is refused too.
    for (const char* bad : {"", "90000:1:Tessora", "soon:1:Tessora:text", "90000:one:Tessora:text",
                            "90000:4294967296:Tessora:text", " 90000:1:Tessora:text", "9e4:1:T:x"}) {
        SCOPED_TRACE(bad);
        auto refused = ParseAlarmRequest(bad);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.kind(), ErrorKind::Corrupt);
    }
}

// The folder is declared first because the data folder and the search path are built from it, and
// members are built in the order of their declaration. The alarms get pointers to the fixture's
// members, so an instance must end before the fixture does, which the local variables in the tests
// ensure.
class DesktopAlarmsTest : public ::testing::Test {
  protected:
    DesktopAlarmsTest()
        : dir_(DataDir::Open(folder_ / "data").value()),
          clock_(*DateTime::FromCivil(2031, 3, 5, 18)),
          programs_((folder_ / "bin").string() + ":/usr/bin:/bin") {
        // The stub's folder comes first on the search path, so it is found before a real
        // notify-send in /usr/bin.
        WriteStubProgram(folder_ / "bin", "notify-send");
    }

    // With the default watch of 0 a test moves the alarms on by calling Tick itself. The watcher
    // test passes 10 ms and makes no such call.
    std::unique_ptr<DesktopAlarms> Alarms(std::chrono::milliseconds watch = std::chrono::milliseconds(0)) {
        return std::make_unique<DesktopAlarms>(
            DesktopAlarmsOptions{&dir_, &clock_, &programs_, "Tessora", watch});
    }

    // Waits for the started programs to end before reading, since the stub writes its file from
    // another process. The file stays, so a second call returns the same arguments until a test
    // removes it.
    std::vector<std::string> Shown() {
        EXPECT_TRUE(programs_.WaitForAll(kPatience));
        return StubArguments(folder_ / "bin", "notify-send");
    }

    platform::testing::TempFolder folder_;
    DataDir dir_;
    ManualClock clock_;
    SpawnedPrograms programs_;
};

TEST_F(DesktopAlarmsTest, OneAlarmPerIdIsKeptInAFileThatOutlastsTheRun) {
    auto alarms = Alarms();
    ASSERT_TRUE(alarms->startAlarm("90000:1:Tessora:first"));
    ASSERT_TRUE(alarms->startAlarm("176400:2:Tessora:two days"));
    // A second request with id 1 replaces the first: the alarm is now due in 3600 seconds, not
    // 90000.
    ASSERT_TRUE(alarms->startAlarm("3600:1:Tessora:first again"));
    ASSERT_TRUE(alarms->cancelNotification(2));
    ASSERT_TRUE(alarms->cancelNotification(99));  // none: nothing to do
    const std::vector<Alarm> expected{{1, clock_.NowUtc().AddSeconds(3600), "Tessora", "first again"}};
    EXPECT_EQ(alarms->Pending(), expected);
    // Ends the first instance, so what follows can come from nothing but the file. The clock
    // stands at 18:00, and 3600 seconds later gives the 19:00 in the saved text.
    alarms.reset();

    // Saved as the game saves: every scalar as text.
    auto saved = json::Parse(dir_.ReadText(DesktopAlarms::kFileName).value()).value();
    EXPECT_EQ(saved["alarms"][0]["id"], "1");
    EXPECT_EQ(saved["alarms"][0]["due"], "2031-03-05T19:00:00.000Z");
    EXPECT_EQ(Alarms()->Pending(), expected);

    // A malformed request is a failed call and changes nothing.
    auto again = Alarms();
    EXPECT_FALSE(again->startAlarm("tomorrow:1:Tessora:x"));
    EXPECT_EQ(again->Pending(), expected);
}

TEST_F(DesktopAlarmsTest, AnAlarmDueInTheBackgroundShowsAndOneDueInFrontIsDropped) {
    auto alarms = Alarms();
    ASSERT_TRUE(alarms->startAlarm("60:1:Tessora:-the dash is no option; \"quotes\" too"));
    ASSERT_TRUE(alarms->startAlarm("120:2:Tessora:second"));
    ASSERT_TRUE(alarms->startAlarm("7200:7:Tessora:later"));

    alarms->SetInBackground(true);
    clock_.Advance(std::chrono::seconds(59));
    alarms->Tick();
    EXPECT_TRUE(Shown().empty()) << "shown before it was due";
    // 59 + 1 seconds is exactly the delay of 60, so an alarm is due at its second and not one
    // later.
    clock_.Advance(std::chrono::seconds(1));
    alarms->Tick();
    // The "--" ends the options, which lets a text that begins with a dash arrive as text.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"--app-name=Tessora", "--", "Tessora",
                                                 "-the dash is no option; \"quotes\" too"}));

    // Back in front: the next one falls due unseen and is gone all the same.
    fs::remove(folder_ / "bin/notify-send.args");
    alarms->SetInBackground(false);
    // The clock now stands 120 seconds after the start: alarm 2 is due, while alarm 7 waits for
    // 7200.
    clock_.Advance(std::chrono::seconds(60));
    alarms->Tick();
    EXPECT_TRUE(Shown().empty());
    ASSERT_EQ(alarms->Pending().size(), 1u);
    EXPECT_EQ(alarms->Pending()[0].id, 7);
    EXPECT_EQ(Alarms()->Pending().size(), 1u) << "the file still holds a dropped alarm";
}

TEST_F(DesktopAlarmsTest, TheWatcherShowsWhatFallsDueWithoutBeingAsked) {
    auto alarms = Alarms(std::chrono::milliseconds(10));
    ASSERT_TRUE(alarms->startAlarm("30:15:Tessora:a fortnight"));
    alarms->SetInBackground(true);
    clock_.Advance(std::chrono::seconds(31));
    // The tool is started after the alarm has left the list: wait for what it wrote down.
    std::vector<std::string> shown;
    const auto end = std::chrono::steady_clock::now() + kPatience;
    // Shown can find no program to wait for when the watcher has not started one yet, so an empty
    // answer means asking again until the patience ends.
    while ((shown = Shown()).empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "a fortnight");
    EXPECT_TRUE(alarms->Pending().empty());
}

TEST_F(DesktopAlarmsTest, ADamagedFileIsLoggedAndTheAlarmsStartAfresh) {
    // Three depths of damage: text that is not complete JSON, JSON of the wrong shape, and an
    // entry whose id and due time cannot be read.
    for (const char* damaged :
         {"{\"alarms\": [", "[1, 2]", "{\"alarms\": [{\"id\": \"x\", \"due\": \"soon\"}]}"}) {
        SCOPED_TRACE(damaged);
        ASSERT_TRUE(dir_.WriteFile(DesktopAlarms::kFileName, damaged));
        auto alarms = Alarms();
        EXPECT_TRUE(alarms->Pending().empty());
        ASSERT_TRUE(alarms->startAlarm("60:1:Tessora:fresh"));
        // A new instance reads the alarm back, which shows that the damaged file was replaced by a
        // good one.
        EXPECT_EQ(Alarms()->Pending().size(), 1u);
    }
}

}  // namespace
}  // namespace platform::desktop
