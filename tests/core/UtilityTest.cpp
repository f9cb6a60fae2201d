/*
 * Checks three helpers that take their surroundings as arguments: local time from a stored offset,
 * random user names and the feedback mail link. Clock, preferences, generator and device
 * description are all passed in, so the results do not depend on the machine. The time tests share
 * a fixture with a real preference file in a temporary folder, because keeping the offset on disk
 * is part of what they check. The mail test decodes the link again to compare the text a reader
 * would see.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "catalogue/KTUserModel.h"
#include "core/UtilityFeedbackMail.h"
#include "core/UtilityLocalTime.h"
#include "core/UtilityUserId.h"
#include "platform/TempFolder.h"

using platform::DateTime;
using platform::ManualClock;
using platform::PrefStore;

namespace {

// The order of the members matters: prefs works on dir and dir on temp, so each is built after the
// one it needs and destroyed before it.
class LocalTime : public ::testing::Test {
  protected:
    void SetUp() override {
        auto opened = platform::DataDir::Open(temp.path());
        ASSERT_TRUE(opened);
        dir.emplace(std::move(*opened));
        prefs.emplace(*dir);
    }
    platform::testing::TempFolder temp;
    std::optional<platform::DataDir> dir;
    std::optional<PrefStore> prefs;
    const DateTime server = *DateTime::FromCivil(2031, 3, 5, 22, 0);
};

TEST_F(LocalTime, TheOffsetIsMeasuredOnceAndKept) {
    ManualClock india(server, 330);
    // 22:00 plus 330 minutes is 03:30 on the next day, so the date has to roll over as well.
    EXPECT_EQ(Utility::GetCurrentLocalDateTime(server, *prefs, india),
              *DateTime::FromCivil(2031, 3, 6, 3, 30));
    EXPECT_EQ(prefs->GetString("timezone"), "330");

    // Saved at once: a store read afresh from the file has it.
    PrefStore reread(*dir);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetString("timezone"), "330");

    // The device moves to UTC-05:00; the stored offset still applies.
    ManualClock newYork(server, -300);
    // Measured afresh, -300 would give 17:00 on the 5th.
    EXPECT_EQ(Utility::GetCurrentLocalDateTime(server, *prefs, newYork),
              *DateTime::FromCivil(2031, 3, 6, 3, 30));
    EXPECT_EQ(prefs->GetString("timezone"), "330");
}

TEST_F(LocalTime, AnUnreadableStoredOffsetIsMeasuredAgain) {
    ManualClock newYork(server, -300);
    // The whole text must be a number that fits: "5.5" and "330 minutes" only begin with one, and
    // the last has too many digits for a 32-bit int. Each is replaced by the measured -300.
    for (const char* stored : {"abc", "5.5", "330 minutes", "99999999999"}) {
        prefs->SetString("timezone", stored);
        EXPECT_EQ(Utility::GetCurrentLocalDateTime(server, *prefs, newYork),
                  *DateTime::FromCivil(2031, 3, 5, 17))
            << stored;
        EXPECT_EQ(prefs->GetString("timezone"), "-300") << stored;
    }
    // Blanks around a number are accepted. The stored -60 then wins over the device's -300 and
    // gives 21:00.
    prefs->SetString("timezone", " -60 ");
    EXPECT_EQ(Utility::GetCurrentLocalDateTime(server, *prefs, newYork),
              *DateTime::FromCivil(2031, 3, 5, 21));
}

TEST(UserNames, SixCharactersOfTheAlphabetFromOneGenerator) {
    // A fixed seed makes the checks below repeatable. 2000 names are 12000 draws, about 190 for
    // each of the 62 characters, so one that never appears points to a fault in the choice, not to
    // chance.
    std::mt19937_64 random(2031);
    std::set<std::string> names;
    std::map<char, int> seen;
    for (int i = 0; i < 2000; ++i) {
        std::string name = Utility::CreateRandomUserId(random);
        ASSERT_EQ(name.size(), 6u);
        for (char c : name) {
            ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << name;
            ++seen[c];
        }
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 2000u);  // 62^6 names: a repeat here means the draws are not independent
    EXPECT_EQ(seen.size(), 62u);     // every character turns up

    // The same seed gives the same names, so a run repeats exactly.
    std::mt19937_64 a(5), b(5);
    EXPECT_EQ(Utility::CreateRandomUserId(a), Utility::CreateRandomUserId(b));
}

// Undoes the encoding independently of the code under test. A plus stays a plus, and a % without
// two characters after it is copied as it stands.
std::string PercentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

TEST(FeedbackMail, SubjectAndBodyArePercentEncoded) {
    KTServiceSettings settings;
    settings.supportEmail = "help@tessora.example";
    KTConstants constants(settings);
    Utility::KTDeviceDescription device{"Linux 6.1 & co", "Android", "Tablet 10\""};

    auto player =
        KTDataModel::BackendRow::FromRest({{"objectId", "u1"}, {"username", "ab&body=x?y"}}, "_User");
    KTDataModel::KTUserModel user(player);
    std::string link = Utility::ContactUsMailLink(constants, &user, device);

    const std::string prefix = "mailto:help@tessora.example?subject=";
    ASSERT_EQ(link.rfind(prefix, 0), 0u) << link;
    std::size_t bodyAt = link.find("&body=");
    ASSERT_NE(bodyAt, std::string::npos);
    // The user name contains "&body=", which unencoded would give the link a second body.
    EXPECT_EQ(link.find("&", bodyAt + 1), std::string::npos) << "the user name added a field: " << link;
    // The search starts behind the prefix, whose own question mark is the one that belongs in the
    // link.
    EXPECT_EQ(link.find_first_of(" \n\"?", prefix.size()), std::string::npos) << link;

    EXPECT_EQ(link.substr(prefix.size(), bodyAt - prefix.size()), "Vezudedi%20Feedback");
    // The 6 skips "&body=" itself. The line labelled Device ID carries the player's objectId.
    EXPECT_EQ(PercentDecode(link.substr(bodyAt + 6)),
              "Please don't delete following lines:\n\nOS Version: Linux 6.1 & co\nDevice ID: u1\n"
              "Username: ab&body=x?y\nDevice Type: Android Tablet 10\"\nVersion: v4.5.0");

    // Without a player the two player lines are empty.
    EXPECT_EQ(Utility::ContactUsMailBody(nullptr, device),
              "Please don't delete following lines:\n\nOS Version: Linux 6.1 & co\nDevice ID: \nUsername: \n"
              "Device Type: Android Tablet 10\"\nVersion: v4.5.0");
}

}  // namespace
