/*
 * Plays the recommendation controller through several runs of the game, with the browsing history
 * and the recommended packs kept as two files in a temporary folder. A test writes those files,
 * gives the player a collection, starts a run, then compares the list, the records and the text on
 * disk. A new run replaces the controller but keeps files, player and configuration, so what a run
 * remembers of the last one has to come from disk. The RecommendationFiles tests check the text
 * format by itself.
 */
#include "search/KTRecommendationController.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/DataDir.h"
#include "platform/TempFolder.h"
#include "search/RecommendationFiles.h"
#include "search/SearchWorld.h"

namespace {

using search_testing::IdsOf;
using search_testing::TestPack;
using Ids = std::vector<std::string>;
namespace files = recommendation_files;

// Category ids given to the n and f packs. The banner tests expect "nature" and "food" for them;
// the other packs here name no category and do not count towards the theme.
constexpr const char* kNature = "pFcgI14nWt";
constexpr const char* kFood = "mnb0x7U8ou";

// Browsable packs with names that resemble nothing else; the collection's pack "own" (folder
// "Forest") makes the packs titled "Forest N" its candidates, 300 points each, in catalogue order.
std::vector<TestPack> Packs(int candidates) {
    // Owning o2, o3 and o4 makes the collection larger without bringing in candidates of their
    // own, so a test can choose its size freely. The h packs serve as browsed packs, for they too
    // resemble no owned pack.
    std::vector<TestPack> packs = {
        {.id = "own", .title = "Forest", .folder = "Forest"},
        {.id = "o2", .title = "Quiet"},
        {.id = "o3", .title = "Still"},
        {.id = "o4", .title = "Hush"},
    };
    const char* names[] = {"Harbour", "Meadow", "Canyon", "Glacier", "Desert", "Tundra", "Lagoon"};
    for (int i = 0; i < 7; ++i) packs.push_back({.id = "h" + std::to_string(i + 1), .title = names[i]});
    for (int i = 1; i <= candidates; ++i)
        packs.push_back({.id = "c" + std::to_string(i), .title = "Forest " + std::to_string(i)});
    packs.push_back({.id = "n1", .title = "Fern", .category = kNature});
    packs.push_back({.id = "n2", .title = "Moss", .category = kNature});
    packs.push_back({.id = "f1", .title = "Bread", .category = kFood});
    packs.push_back({.id = "f2", .title = "Cheese", .category = kFood});
    return packs;
}

// Order of use: write the files and call GivePlayer first, then Start or NewRun. Until then
// controller is empty, and List, RecordIds and Get must not be called.
class Recommendations : public ::testing::Test {
  protected:
    void SetUp() override {
        auto opened = platform::DataDir::Open(temp.path());
        ASSERT_TRUE(opened) << opened.message();
        dir.emplace(std::move(*opened));
        world.SetCatalogue(Packs(6));
        world.configuration._showRecommendations = true;
    }

    // A new run of the game: a fresh controller that reads the files, as start-up does.
    KTRecommendationController& NewRun() {
        // Ends the previous controller along with what it held in memory. References from an
        // earlier NewRun or Start are no longer valid after this.
        controller.emplace(*dir, world.search);
        controller->InitRecommendations();
        return *controller;
    }
    // A run through start-up with the player settled.
    KTRecommendationController& Start() {
        NewRun().UpdateRecommendationsOnStart();
        return *controller;
    }
    // What the pack list does when the player gets a pack.
    void Get(const std::string& id) {
        // The player's state changes first, so the controller already finds the pack owned when it
        // looks for a replacement. The pack is taken out of the browsing history after that, and
        // the records are saved last. Needs both a player and a started controller.
        world.player->UserStateModel().SetPurchaseItemInState(id, false);
        controller->UpdateRecommendationsOnPurchasePack(id);
        controller->SetBrowsingHistoryOnPurchase(id);
        controller->SaveRecommendationState();
    }

    // A failed ASSERT returns from this helper only, so the test itself runs on after a file could
    // not be written.
    void Write(std::string_view name, std::string_view text) { ASSERT_TRUE(dir->WriteFile(name, text)); }
    void WriteHistory(std::vector<std::pair<std::string, double>> times) {
        BrowsingHistory history;
        for (const auto& [id, seconds] : times) history.Add(id, seconds);
        Write(files::kBrowsingHistory, files::SerializeToJson(history));
    }
    void WriteRecords(const std::vector<RecommendedPacks>& records) {
        Write(files::kRecommendedPacks, files::SerializeRecommendedHistoryToJson(records));
    }
    std::string Read(std::string_view name) {
        auto text = dir->ReadText(name);
        // Lets a test tell a file that was never written from one that holds an empty list.
        return text ? *text : "(missing)";
    }
    Ids List() const { return IdsOf(controller->RecommendationsForYou()); }
    Ids RecordIds() const {
        Ids ids;
        for (const auto& r : controller->Records()) ids.push_back(r._subcatId);
        return ids;
    }

    // The folder is declared first and so removed last, after the controller and the directory
    // that work in it.
    platform::testing::TempFolder temp;
    std::optional<platform::DataDir> dir;
    search_testing::SearchWorld world;
    std::optional<KTRecommendationController> controller;
};

// ---- the two files

TEST(RecommendationFiles, TheLayoutByteForByte) {
    // The second "h1" is added to the first, 30 + 2 = 32, and keeps the first place. 0.1 + 0.2
    // needs all 17 digits to read back as the same number, and a million is written out without an
    // exponent.
    BrowsingHistory history;
    history.Add("h1", 30);
    history.Add("h2", 12.5);
    history.Add("h1", 2);
    history.Add("h3", 0.1 + 0.2);
    history.Add("h4", 1e6);
    EXPECT_EQ(files::SerializeToJson(history),
              R"([ {"subcatId":"h1", "time":"32"}, {"subcatId":"h2", "time":"12.5"}, )"
              R"({"subcatId":"h3", "time":"0.30000000000000004"}, {"subcatId":"h4", "time":"1000000"} ])");
    EXPECT_EQ(files::SerializeToJson(BrowsingHistory{}), "[  ]");

    // The last two fields swap places on the way to the file: in the struct the browsing flag
    // comes before the days, in the text activeDays comes before isFromBrowsingHistory.
    std::vector<RecommendedPacks> records = {{"c1", true, false, false, 0}, {"h\"2", false, true, true, -3}};
    EXPECT_EQ(
        files::SerializeRecommendedHistoryToJson(records),
        R"([ {"subcatId":"c1", "isActive":"true", "isOpened":"false", "activeDays":"0", )"
        R"("isFromBrowsingHistory":"false"}, {"subcatId":"h\"2", "isActive":"false", "isOpened":"true", )"
        R"("activeDays":"-3", "isFromBrowsingHistory":"true"} ])");
    EXPECT_EQ(files::SerializeRecommendedHistoryToJson({}), "[  ]");

    // What is written reads back the same.
    auto back = files::DeserializeToRecommendedHistory(files::SerializeRecommendedHistoryToJson(records));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, records);
    auto times = files::DeserializeToDictionary(files::SerializeToJson(history));
    ASSERT_TRUE(times);
    ASSERT_EQ(times->size(), 4u);
    // Compared exactly, not nearly: the time has to survive the trip through text to the last bit.
    EXPECT_EQ(times->Entries()[2].seconds, 0.1 + 0.2);
}

TEST(RecommendationFiles, DamagedTextReadsAsNothingOrByTheRules) {
    // A text that is cut off, or whose outermost value is not a list, gives no result at all, not
    // the entries read up to that point.
    for (const char* text : {"not json", "{}", "\"[]\"", R"([{"subcatId":"h1")", "[", "null"}) {
        EXPECT_FALSE(files::DeserializeToDictionary(text)) << text;
        EXPECT_FALSE(files::DeserializeToRecommendedHistory(text)) << text;
    }
    // Empty text is not damage: it reads as a history with no entries.
    ASSERT_TRUE(files::DeserializeToDictionary(""));
    EXPECT_TRUE(files::DeserializeToDictionary("")->empty());

    // Inside a proper list the rules are milder. Items that are not objects are passed over; a
    // time that is missing, no number or too large counts as 0; a plain number is taken like one
    // in quotes. The two "d" entries add up, 25 + 5 = 30, in the place of the first, and an entry
    // without an id is kept under the empty one.
    auto history = files::DeserializeToDictionary(
        R"([1, "x", {"subcatId":"a", "time":"abc"}, {"subcatId":"b", "time":"nan"}, {"subcatId":"c", "time":"1e400"},
            {"subcatId":"d", "time":25}, {"subcatId":"e"}, {"time":"7"}, {"subcatId":"d", "time":" 5 "}])");
    ASSERT_TRUE(history);
    std::vector<std::pair<std::string, double>> read;
    for (const auto& e : history->Entries()) read.emplace_back(e.subcatId, e.seconds);
    EXPECT_EQ(read, (std::vector<std::pair<std::string, double>>{
                        {"a", 0}, {"b", 0}, {"c", 0}, {"d", 30}, {"e", 0}, {"", 7}}));

    // "yes" leaves c1 active, flags that are missing read as false and days that are no number as
    // 0. True and false are understood in any mix of capitals, and also as plain JSON values. The
    // empty list at the end is passed over.
    auto records = files::DeserializeToRecommendedHistory(
        R"([{"subcatId":"c1", "isActive":"yes", "activeDays":"x"}, {"subcatId":"c2", "isActive":"False",
            "isOpened":true, "activeDays":4, "isFromBrowsingHistory":"TRUE"}, []])");
    ASSERT_TRUE(records);
    EXPECT_EQ(*records,
              (std::vector<RecommendedPacks>{{"c1", true, false, false, 0}, {"c2", false, true, true, 4}}));
}

TEST_F(Recommendations, DamagedFilesAreLoggedAndTheGameGoesOn) {
    // One file breaks off in the middle of a key, the other holds an object where a list is
    // expected.
    Write(files::kBrowsingHistory, "[{\"subcatId\":\"h1\", \"ti");
    Write(files::kRecommendedPacks, "{\"subcatId\":\"h2\"}");
    world.GivePlayer({});
    Start();
    EXPECT_TRUE(controller->History().empty());
    EXPECT_TRUE(controller->Records().empty());
    EXPECT_EQ(List(), Ids{});
    controller->SetBrowsingHistory("h1", 40);
    // The next browsing time replaces the damaged file with a readable one.
    EXPECT_EQ(Read(files::kBrowsingHistory), R"([ {"subcatId":"h1", "time":"40"} ])");
}

TEST_F(Recommendations, BrowsingTimeAddsUpAndIsWrittenEachTime) {
    world.configuration._showRecommendations = false;  // recorded either way
    NewRun();
    controller->SetBrowsingHistory("h2", 7);
    EXPECT_EQ(Read(files::kBrowsingHistory), R"([ {"subcatId":"h2", "time":"7"} ])");
    controller->SetBrowsingHistory("h1", 3);
    controller->SetBrowsingHistory("h2", 14);
    EXPECT_EQ(Read(files::kBrowsingHistory),
              R"([ {"subcatId":"h2", "time":"21"}, {"subcatId":"h1", "time":"3"} ])");
    NewRun();
    EXPECT_EQ(controller->History().Find("h2")->seconds, 21);
}

// ---- switched off

TEST_F(Recommendations, SwitchedOffNothingButBrowsingTimeMoves) {
    world.configuration._showRecommendations = false;
    // Written without the spaces the game puts after the opening bracket and before the closing
    // one, so even a rewrite with the same content would show in the comparison below.
    const std::string records =
        R"([{"subcatId":"h1", "isActive":"true", "isOpened":"false", "activeDays":"0", "isFromBrowsingHistory":"true"}])";
    Write(files::kRecommendedPacks, records);
    WriteHistory({{"h1", 50}, {"h2", 40}});
    world.GivePlayer({});
    Start();
    controller->UpdateRecommendationState();
    controller->UpdateRecommendationsOnOpenningPack("h1");
    Get("h2");
    EXPECT_EQ(List(), Ids{});
    EXPECT_TRUE(controller->Records().empty());  // not even read
    EXPECT_EQ(Read(files::kRecommendedPacks), records);
    // Getting h2 takes it out of the history on disk although recommendations are off.
    EXPECT_EQ(Read(files::kBrowsingHistory), R"([ {"subcatId":"h1", "time":"50"} ])");
}

// ---- building the list

TEST_F(Recommendations, WithoutAPlayerRecordTheListStaysEmpty) {
    WriteHistory({{"h1", 50}});
    Start();
    EXPECT_EQ(List(), Ids{});
    EXPECT_EQ(Read(files::kRecommendedPacks), "(missing)");
}

TEST_F(Recommendations, NoPacksTakesTheLongestBrowsedOfTwentySecondsOrMore) {
    // h3 is one second short, and "gone" has the longest time but is not in the catalogue. The
    // remaining two are listed by time, not in the order of the history.
    WriteHistory({{"h3", 19}, {"h2", 25}, {"gone", 50}, {"h1", 30}});
    world.GivePlayer({});
    Start();
    EXPECT_EQ(List(), (Ids{"h1", "h2"}));
    EXPECT_EQ(controller->ActiveBrowsedPacks(), 2);
    EXPECT_EQ(Read(files::kRecommendedPacks),
              R"([ {"subcatId":"h1", "isActive":"true", "isOpened":"false", "activeDays":"0", )"
              R"("isFromBrowsingHistory":"true"}, {"subcatId":"h2", "isActive":"true", "isOpened":"false", )"
              R"("activeDays":"0", "isFromBrowsingHistory":"true"} ])");
}

TEST_F(Recommendations, EqualTimesKeepTheHistorysOrder) {
    // h4 and h3 have exactly 20 seconds and are taken, so the limit itself is enough.
    WriteHistory({{"h4", 20}, {"h2", 30}, {"h3", 20}, {"h1", 30}});
    world.GivePlayer({});
    Start();
    EXPECT_EQ(List(), (Ids{"h2", "h1", "h4", "h3"}));
}

TEST_F(Recommendations, TwoPacksAndNoHistoryGetFiveCandidates) {
    world.GivePlayer({"own", "o2"});
    Start();
    // There are six candidates; c6 is left out because the list holds five.
    EXPECT_EQ(List(), (Ids{"c1", "c2", "c3", "c4", "c5"}));
    EXPECT_EQ(controller->ActiveBrowsedPacks(), 0);
}

TEST_F(Recommendations, ASmallCollectionTakesTwoBrowsedPacksFirst) {
    WriteHistory({{"h1", 40}, {"h2", 30}, {"h3", 25}});
    world.GivePlayer({"own"});
    Start();
    // h3 has time enough, but a small collection gets two browsed packs before the candidates, and
    // c1 to c3 fill the other places.
    EXPECT_EQ(List(), (Ids{"h1", "h2", "c1", "c2", "c3"}));
}

// Two packs, two active records from history and three candidates: the next start lists the two
// history packs, then the candidates; with two browsed packs placed, no further one is taken.
TEST_F(Recommendations, NoMoreBrowsedPacksOnceTwoAreListed) {
    world.SetCatalogue(Packs(3));
    WriteRecords({{"h1", true, false, true, 1}, {"h2", true, false, true, 1}});
    WriteHistory({{"h1", 60}, {"h2", 50}, {"h3", 100}});
    world.GivePlayer({"own", "o2"});
    Start();
    // h3 was browsed the longest and still stays out: h1 and h2 come back from their records and
    // use up the two places for browsed packs.
    EXPECT_EQ(List(), (Ids{"h1", "h2", "c1", "c2", "c3"}));

    // With a candidate short, browsing time fills what is left at the end.
    world.SetCatalogue(Packs(2));
    WriteRecords({{"h1", true, false, true, 1}, {"h2", true, false, true, 1}});
    Start();
    EXPECT_EQ(List(), (Ids{"h1", "h2", "c1", "c2", "h3"}));
}

TEST_F(Recommendations, ALargeCollectionTakesCandidatesFirst) {
    WriteHistory({{"h1", 100}});
    world.GivePlayer({"own", "o2", "o3", "o4"});
    world.SetCatalogue(Packs(3));
    Start();
    // With four packs owned the candidates go first, and h1 gets in only because there are three
    // of them.
    EXPECT_EQ(List(), (Ids{"c1", "c2", "c3", "h1"}));

    // Without this the next start would list c1, c2, c3 and h1 again from their active records,
    // and h1 would keep its place.
    std::filesystem::remove(temp.path() / "RecommendedPacks");
    world.SetCatalogue(Packs(6));
    Start();
    EXPECT_EQ(List(), (Ids{"c1", "c2", "c3", "c4", "c5"}));
}

TEST_F(Recommendations, RetiredAndVanishedPacksStayOutButKeepTheirRecords) {
    // h1 is retired, and its 100 seconds do not bring it back. "gone" is active but no longer in
    // the catalogue, so there is no pack to show.
    WriteRecords({{"h1", false, false, true, 5}, {"gone", true, false, true, 0}});
    WriteHistory({{"h1", 100}, {"h2", 50}, {"gone", 80}});
    world.GivePlayer({});
    Start();
    EXPECT_EQ(List(), Ids{"h2"});
    EXPECT_EQ(RecordIds(), (Ids{"h1", "gone", "h2"}));
}

TEST_F(Recommendations, TheTwentyFirstRecordPushesTheOldestOut) {
    std::vector<RecommendedPacks> retired;
    // 20 retired records and two new ones make 22, and the limit is 20, so r0 and r1 go from the
    // front while new records join at the back.
    for (int i = 0; i < 20; ++i) retired.push_back({"r" + std::to_string(i), false, false, true, 5});
    WriteRecords(retired);
    WriteHistory({{"h1", 100}, {"h2", 90}});
    world.GivePlayer({});
    Start();
    EXPECT_EQ(List(), (Ids{"h1", "h2"}));
    ASSERT_EQ(controller->Records().size(), 20u);
    EXPECT_EQ(controller->Records().front()._subcatId, "r2");
    EXPECT_EQ(controller->Records().back()._subcatId, "h2");
}

TEST_F(Recommendations, AFullListFromTheRecordsIsNotWrittenAgain) {
    // Five active records fill the list, so h1 is not needed despite its time. The text has no
    // space after its commas, unlike what the game writes, and the last check would notice a
    // rewrite. The n packs alone decide the banner.
    const std::string records =
        R"([{"subcatId":"c1","isActive":"true"},{"subcatId":"c2","isActive":"true"},{"subcatId":"c3","isActive":"true"},)"
        R"({"subcatId":"n1","isActive":"true"},{"subcatId":"n2","isActive":"true"}])";
    Write(files::kRecommendedPacks, records);
    WriteHistory({{"h1", 100}});
    world.GivePlayer({});
    Start();
    EXPECT_EQ(List(), (Ids{"c1", "c2", "c3", "n1", "n2"}));
    EXPECT_EQ(controller->RecommendationBanner(), "nature");
    EXPECT_EQ(Read(files::kRecommendedPacks), records);
}

// ---- day changes

// Each day change comes in a run of its own, since the ageing runs once a run. With the default
// of 5, a record made today is active for five day changes and retires at the sixth.
TEST_F(Recommendations, ARecordRetiresAtTheSixthDayChange) {
    WriteHistory({{"h1", 30}});
    world.GivePlayer({});
    Start();
    ASSERT_EQ(List(), Ids{"h1"});
    // The days go 1, 2, 3, 4, 5 over the first five runs. At the sixth change they already equal
    // the limit of 5, so the record is retired and its days stay at 5 instead of going to 6.
    for (int day = 1; day <= 6; ++day) {
        // Start-up and the heartbeat's day change may come in either order.
        if (day % 2) {
            Start();
            controller->UpdateRecommendationState();
        } else {
            NewRun().UpdateRecommendationState();
            controller->UpdateRecommendationsOnStart();
        }
        controller->UpdateRecommendationState();  // a second day change in the same run is ignored
        const bool retired = day == 6;
        EXPECT_EQ(List(), retired ? Ids{} : Ids{"h1"}) << "day " << day;
        EXPECT_EQ(Read(files::kRecommendedPacks),
                  std::string(R"([ {"subcatId":"h1", "isActive":")") + (retired ? "false" : "true") +
                      R"(", "isOpened":"false", "activeDays":")" + std::to_string(retired ? 5 : day) +
                      R"(", "isFromBrowsingHistory":"true"} ])")
            << "day " << day;
    }
    // Retired, it is not taken from the history again.
    Start();
    // The day change makes the list anew as well, and h1 with its 30 seconds must not return by
    // that way either.
    controller->UpdateRecommendationState();
    EXPECT_EQ(List(), Ids{});
}

TEST_F(Recommendations, RetirementComparesTheDaysForEquality) {
    // With a limit of 2, c1 stands at 7, is past the point of equality, and simply ages on to 8.
    // c2 stands at exactly 2 and retires without ageing. c3 is retired already and left as it is.
    world.configuration._replaceRecomendationDays = 2;
    WriteRecords(
        {{"c1", true, false, false, 7}, {"c2", true, false, false, 2}, {"c3", false, false, false, 2}});
    world.GivePlayer({"own", "o2", "o3", "o4"});
    // Start-up's own update is not called: the day change alone has to age the records and fill
    // the list.
    NewRun().UpdateRecommendationState();
    EXPECT_EQ(controller->Records()[0], (RecommendedPacks{"c1", true, false, false, 8}));
    EXPECT_EQ(controller->Records()[1], (RecommendedPacks{"c2", false, false, false, 2}));
    EXPECT_EQ(controller->Records()[2], (RecommendedPacks{"c3", false, false, false, 2}));
    // The freed places go to the next candidates, which the retired records keep out.
    EXPECT_EQ(List(), (Ids{"c1", "c4", "c5", "c6"}));
}

TEST_F(Recommendations, OpeningAPackShortensItsStayOnce) {
    WriteHistory({{"h1", 30}});
    world.GivePlayer({});
    Start();
    // The record is new with 0 days, and opening it moves the days to 2, which leaves three before
    // the limit.
    controller->UpdateRecommendationsOnOpenningPack("h1");
    EXPECT_EQ(controller->Records()[0], (RecommendedPacks{"h1", true, true, true, 2}));  // 5 - 3
    const std::string written = Read(files::kRecommendedPacks);
    EXPECT_NE(written.find(R"("isOpened":"true", "activeDays":"2")"), std::string::npos);
    controller->UpdateRecommendationsOnOpenningPack("h1");
    controller->UpdateRecommendationsOnOpenningPack("h7");  // no record: nothing
    EXPECT_EQ(controller->Records()[0], (RecommendedPacks{"h1", true, true, true, 2}));
    EXPECT_EQ(controller->Records().size(), 1u);

    // Days 3, 4 and 5, then it retires at the fourth day change after the opening.
    for (int change = 1; change <= 4; ++change) {
        // A new run for each change, as a second one in the same run would be ignored. The days
        // and the opened flag therefore come back from the file every time.
        Start();
        controller->UpdateRecommendationState();
        controller->UpdateRecommendationsOnOpenningPack("h1");  // opened already: no change
        EXPECT_EQ(controller->Records()[0]._isActive, change < 4) << change;
    }
}

// ---- getting a pack

TEST_F(Recommendations, GettingARecommendedPackReplacesIt) {
    WriteHistory({{"h1", 90}, {"h2", 80}, {"h3", 70}, {"h4", 60}, {"h5", 50}, {"h6", 21}});
    world.GivePlayer({});
    Start();
    ASSERT_EQ(List(), (Ids{"h1", "h2", "h3", "h4", "h5"}));
    Get("h1");
    // h6 was sixth by time and waited outside the full list; its 21 seconds are just enough to
    // take the free place at the end.
    EXPECT_EQ(List(), (Ids{"h2", "h3", "h4", "h5", "h6"}));
    // The record of h1 is removed, not retired, unlike that of a pack whose days have run out.
    EXPECT_EQ(RecordIds(), (Ids{"h2", "h3", "h4", "h5", "h6"}));
    EXPECT_FALSE(controller->History().Contains("h1"));
    EXPECT_EQ(Read(files::kRecommendedPacks).find("\"h1\""), std::string::npos);
    EXPECT_EQ(Read(files::kBrowsingHistory).find("\"h1\""), std::string::npos);
}

// The history and the records emptied by getting the last pack are written as empty lists; left
// on disk, the owned pack would come back as a recommendation at the next start.
TEST_F(Recommendations, EmptiedFilesAreWrittenSoAnOwnedPackDoesNotComeBack) {
    WriteHistory({{"h1", 30}});
    world.GivePlayer({});
    Start();
    ASSERT_EQ(List(), Ids{"h1"});
    Get("h1");
    EXPECT_EQ(List(), Ids{});
    EXPECT_EQ(Read(files::kBrowsingHistory), "[  ]");
    EXPECT_EQ(Read(files::kRecommendedPacks), "[  ]");
    Start();
    EXPECT_EQ(List(), Ids{});
}

TEST_F(Recommendations, ThemeIsTheMostCommonCategoryFirstCountedOnATie) {
    WriteHistory({{"n1", 50}, {"f1", 40}, {"f2", 30}, {"n2", 25}});
    world.GivePlayer({});
    Start();
    // Two packs of each kind, so the tie goes to the one met first in the list, and n1 leads with
    // 50 seconds. Below, f1 leads and the same tie gives "food".
    EXPECT_EQ(controller->RecommendationBanner(), "nature");

    std::filesystem::remove(temp.path() / "RecommendedPacks");
    WriteHistory({{"f1", 50}, {"n1", 40}, {"n2", 30}, {"f2", 25}});
    Start();
    EXPECT_EQ(controller->RecommendationBanner(), "food");

    // A list with no pack of a themed category leaves the theme as it was.
    std::filesystem::remove(temp.path() / "RecommendedPacks");
    WriteHistory({{"n1", 50}, {"h1", 40}});
    Start();
    EXPECT_EQ(controller->RecommendationBanner(), "nature");
    Get("n1");
    EXPECT_EQ(List(), Ids{"h1"});
    // Only h1 is left and has no themed category, so the banner stays from when n1 was listed.
    EXPECT_EQ(controller->RecommendationBanner(), "nature");
}

TEST_F(Recommendations, ASocialLogInForgetsTheCollectionsPacks) {
    WriteRecords(
        {{"h1", true, false, true, 0}, {"c1", false, false, false, 5}, {"h2", true, false, true, 0}});
    WriteHistory({{"h1", 30}, {"c1", 30}, {"h2", 30}});
    world.GivePlayer({"h1", "c1"});
    Start();
    // Kept from before the log-in, to compare the file with at the end.
    const std::string records = Read(files::kRecommendedPacks);
    // "own" is not the player's here: as the first pack titled "Forest" it leads the candidates.
    ASSERT_EQ(List(), (Ids{"h1", "h2", "own", "c2", "c3"}));
    // The player owns h1 and c1, and both lose their records, the active one and the retired one.
    // h1 also leaves the list, and its place stays empty: four packs remain and no candidate moves
    // up.
    controller->UpdateRecommendationOnFacebookConnect();
    EXPECT_EQ(List(), (Ids{"h2", "own", "c2", "c3"}));
    EXPECT_EQ(RecordIds(), (Ids{"h2", "own", "c2", "c3"}));
    EXPECT_EQ(Read(files::kBrowsingHistory), R"([ {"subcatId":"h2", "time":"30"} ])");
    EXPECT_EQ(Read(files::kRecommendedPacks), records);  // only the history is written
}

}  // namespace
