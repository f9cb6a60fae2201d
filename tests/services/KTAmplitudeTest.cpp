// Analytics: each event one JSON line in its client's file, with its properties in order and
// their kinds, diagnostics to the product client alone, and files that stay within their bound.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "services/KTAmplitude.h"
#include "services/KTAnalyticsClient.h"
#include "support/GameFixture.h"

namespace {

using platform::Json;
using testing_support::GameFixture;

// A file that cannot be opened reads as no lines at all, so a client that wrote nothing shows up
// as a wrong count or a failed check in the test itself.
std::vector<Json> Lines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

class Analytics : public ::testing::Test {
  protected:
    void SetUp() override {
        game.AddHub();
        game.Step();
    }
    std::vector<Json> Events(const char* client) {
        std::vector<Json> events;
        // Events whose names start with "session_" are left out, so the tests can count and index
        // the events they caused without regard to when a session begins or ends.
        for (Json& line : Lines(game.folder.path() / "analytics" / (std::string(client) + ".jsonl")))
            if (!line["event"].get<std::string>().starts_with("session_")) events.push_back(std::move(line));
        return events;
    }
    GameFixture game{false};
};

TEST_F(Analytics, EventsCarryTheirPropertiesInOrderAndOfTheirKinds) {
    engine::World& w = game.world();
    KTAmplitude::PackSelectedEvent(w, "Forest Walk", "Store", "Free", true);
    KTAmplitude::SearchForKeywords(w, "lake at dawn", 0);
    KTAmplitude::PuzzleStartEvent(w, "Forest Walk", "MORNING", "x42", false);
    auto product = Events("product");
    // One launch event and the three calls above make four.
    ASSERT_EQ(product.size(), 4u);  // "Game Launched" first
    EXPECT_EQ(product[0]["event"], "Game Launched");
    EXPECT_EQ(product[1]["event"], "Pack Selected");
    // Comparing the dumped text checks order and kind together: the three names must come as
    // quoted strings and the flag as a bare true, in just this sequence.
    EXPECT_EQ(
        product[1]["properties"].dump(),
        R"({"Package Name":"Forest Walk","Source Screen":"Store","Source Element":"Free","Recommendation Shown":true})");
    EXPECT_EQ(product[2]["properties"]["Number of Packs Found"], 0);
    // The same kind of argument can arrive differently: this flag is written as the string
    // "False", while "Recommendation Shown" above stays a JSON boolean.
    EXPECT_EQ(product[3]["properties"]["Rotation"], "False");
    EXPECT_EQ(Events("engine").size(), 4u);
}

TEST_F(Analytics, DiagnosticsGoToTheProductClientAloneAndTheTypeStaysHome) {
    engine::World& w = game.world();
    KTAmplitude::DebugMessage(w, "ShopRemoval", "disk gone", "");
    KTAmplitude::KTIOSWrapperTestEvent(w, "DownloadImage", "s", "d", "Android", "info");
    KTAmplitude::KTParseSaveAsyncFailedEvent(w, "User save", "offline");
    KTAmplitude::PiecesCount(w, "550 Board 10 540 Panel 8 0");
    auto product = Events("product");
    // The launch event plus four diagnostics.
    ASSERT_EQ(product.size(), 5u);
    EXPECT_EQ(product[1]["event"], "[DebugMessage]");
    // The first argument, "ShopRemoval", is the type: it must not appear among the properties. An
    // empty parameter is still written, as an empty string.
    EXPECT_EQ(product[1]["properties"].dump(), R"({"Message":"disk gone","Param":""})");
    EXPECT_EQ(product[4]["properties"]["Message"], "Info");
    EXPECT_EQ(Events("engine").size(), 1u);  // "Game Launched" only
}

TEST_F(Analytics, ThePlayerIsNamedOnBothClients) {
    // The id has to be set before the event is sent, since the check is on the line that the event
    // itself wrote.
    KTAmplitude::SetUserId(game.world(), "abc123");
    KTAmplitude::ShopOpenedEvent(game.world());
    Json last = Events("product").back();
    EXPECT_EQ(last["userId"], "abc123");
    EXPECT_EQ(last["userProperties"].dump(), R"({"Platform":"Android","UserId":"abc123"})");
    EXPECT_EQ(Events("engine").back()["userId"], "abc123");
}

TEST(AnalyticsClient, TheFileNeverGrowsPastTwiceItsBound) {
    platform::testing::TempFolder temp;
    auto dir = platform::DataDir::Open(temp.path()).value();
    platform::ManualClock clock(testing_support::StartDay());
    constexpr std::size_t kBound = 4096;
    KTAnalyticsClient client(dir, clock, "product", kBound);
    // Even at 60 bytes a line, 400 events come to 24,000 bytes, far more than the 8,192 that the
    // two files may hold together, so the bound is really put to work. The client is still alive
    // when its files are read, so the events cannot be waiting for its destructor.
    for (int i = 0; i < 400; ++i) client.LogEvent("Rate us Tap", Json{{"n", std::to_string(i)}});
    auto size = [&](const std::string& name) { return std::filesystem::file_size(temp.path() / name); };
    // file_size throws for a file that does not exist, so the two checks also show that both the
    // current and the older file are there.
    EXPECT_LE(size(client.FileName()), kBound);
    EXPECT_LE(size(client.OlderFileName()), kBound);
    // The newest events are kept, each line whole.
    auto lines = Lines(temp.path() / client.FileName());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["properties"]["n"], "399");
    // The manual clock is not moved in this test, so the last event still bears the start time.
    EXPECT_EQ(lines.back()["time"], "2031-03-05T12:00:00.000Z");
}

}  // namespace
