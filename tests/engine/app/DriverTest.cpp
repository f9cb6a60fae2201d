// The test driver itself: its command language and its answers, on the game's real first scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "driver/DriveCommands.h"
#include "driver/Driver.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"

namespace driver {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Starts a fresh Driver on the first scene with the widget gallery shown, sends it text commands
// and checks the JSON that comes back. Run passes a line to DriveCommands, which acts on the same
// Driver the tests hold, so they can also read its clock, world and screen directly to see what a
// command did. State carries over within a test: a finger stays down, a field keeps the focus and
// the volume stays moved, so the order of commands matters.
class DriverTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        DriverOptions options;
        options.widgetGallery = true;
        driver_ = Driver::Start(options, error);
        // A fatal failure here makes gtest skip the test body, so no test goes on with a null
        // driver_.
        ASSERT_TRUE(driver_) << error;
        commands_ = std::make_unique<DriveCommands>(*driver_);
    }

    Json Run(const std::string& line) {
        const std::string reply = commands_->run(line);
        // EXPECT and not ASSERT, because gtest's fatal checks need a function that returns void. A
        // reply that is not JSON makes parse throw, which gtest reports as a failure.
        EXPECT_EQ(reply.find('\n'), std::string::npos) << "one line: " << reply;
        return Json::parse(reply);
    }

    std::unique_ptr<Driver> driver_;
    // Declared after driver_ and so destroyed before it, since it works on that driver.
    std::unique_ptr<DriveCommands> commands_;
};

TEST_F(DriverTest, TheClockMovesOnlyWhenTold) {
    const auto start = driver_->clock().NowUtc();
    EXPECT_EQ(start, DefaultStart());
    const auto frames = driver_->world().time().frameCount;
    EXPECT_EQ(Run("wait 0.5"), Json::parse(R"({"ok": true})"));
    EXPECT_EQ(driver_->world().time().frameCount, frames + 30) << "frames of 1/60 s";
    // The milliseconds must not be rounded frame by frame: 30 frames of 16 ms would give 480, and
    // of 17 ms 510.
    EXPECT_EQ((driver_->clock().NowUtc() - start).count(), 500);
    EXPECT_NEAR(driver_->world().time().time, 0.5, 1e-4);
    EXPECT_EQ(Run("screen")["ok"], true);
    EXPECT_EQ(driver_->clock().NowUtc() - start, std::chrono::milliseconds(500)) << "looking takes no time";
}

TEST_F(DriverTest, CommandsAnswerOneLineOfJsonAndSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* error;  // empty: ok
    };
    // The rows run in order on one game. The first "up 0" lifts the finger that "down 0" put
    // there, so the second one fails. Wrong arguments are reported before the state is looked at:
    // "board 1" gives its usage though there is no board, and "puzzle 43" gives its usage though
    // this is not the menu.
    const Case cases[] = {
        {"tap 10 10", ""},
        {"  drag 100 100 300 100 0.2  ", ""},
        {"down 0 500 500", ""},
        {"move 0 520 500", ""},
        {"up 0", ""},
        {"up 0", "finger 0 is not down"},
        {"tap 10", "usage: tap X Y"},
        {"tap ten 10", "usage: tap X Y"},
        {"wait -1", "usage: wait SECONDS"},
        {"down -1 5 5", "usage: down F X Y"},
        {"press", "usage: press NAME"},
        {"press No Such Thing", "nothing visible is named or reads 'No Such Thing'"},
        {"type hello", "no field has the focus"},
        {"fly 1 2", "unknown command 'fly'"},
        // The puzzle's commands, with no puzzle and no menu here.
        {"board", "no board"},
        {"board 1", "usage: board"},
        {"puzzle 42 r t new", "not in the menu scene"},
        {"puzzle 43 r t new", "usage: puzzle COUNT r|s t|nt new|continue"},
        {"puzzle 42 r t", "usage: puzzle COUNT r|s t|nt new|continue"},
        {"network off", "no built-in service answers in this run"},
        {"network maybe", "usage: network on|off"},
        {"notify {}", "no game runs to take a notification"},
        {"notify", "usage: notify JSON"},
        {"back", ""},
        {"pause", ""},
        {"resume", ""},
    };
    for (const Case& c : cases) {
        const Json reply = Run(c.line);
        if (*c.error == '\0') {
            EXPECT_EQ(reply, Json::parse(R"({"ok": true})")) << c.line;
        } else {
            // Compares the whole object, so a field too many fails as well.
            EXPECT_EQ(reply, (Json{{"ok", false}, {"error", c.error}})) << c.line;
        }
    }
    EXPECT_EQ(Run("quit"), Json::parse(R"({"ok": true})"));
    EXPECT_TRUE(commands_->done());
    // The line is valid, yet after quit it is refused.
    EXPECT_EQ(Run("wait 1")["error"], "the game has quit");
}

TEST_F(DriverTest, TheScreenListsWhatShowsAndPressTapsItsCentre) {
    Run("wait 0.1");
    const Json screen = Run("screen");
    ASSERT_EQ(screen["ok"], true);
    const Json& objects = screen["objects"];
    ASSERT_FALSE(objects.empty());
    // Points into screen, which is const and outlives it; with several matches the last one wins.
    const Json* play = nullptr;
    for (const Json& o : objects) {
        ASSERT_TRUE(o["path"].is_string());
        ASSERT_EQ(o["rect"].size(), 4u);
        EXPECT_GT(o["rect"][2].get<double>(), 0);
        EXPECT_GT(o["rect"][3].get<double>(), 0);
        EXPECT_GE(o["rect"][0].get<double>(), 0) << "cut to the screen";
        // A rect is x, y, width, height, so x plus width is the right edge, held to the 2048
        // pixels of the screen's width.
        EXPECT_LE(o["rect"][0].get<double>() + o["rect"][2].get<double>(), 2048.0);
        if (o["path"].get<std::string>().ends_with("/Button - Play")) play = &o;
    }
    ASSERT_NE(play, nullptr) << objects.dump(1);
    bool labelled = false;
    // The contains check must come first: reading a missing key of a const Json is undefined. The
    // text sits on an object below the button, hence the slash after its name.
    for (const Json& o : objects)
        labelled |= o.contains("text") && o["text"] == "Play" &&
                    o["path"].get<std::string>().find("/Button - Play/") != std::string::npos;
    EXPECT_TRUE(labelled) << "a text reports what it reads";

    EXPECT_EQ(Run("press Button - Play"), Json::parse(R"({"ok": true})"));
    EXPECT_EQ(Run("press Play"), Json::parse(R"({"ok": true})")) << "by its text too";
}

// The first scene plays through the driver as under a player's fingers: taps, a drag of a slider,
// typing into a field, a switch pressed by the name of its object, which itself draws nothing.
TEST_F(DriverTest, TheFirstSceneAnswersTapsDragsAndTyping) {
    // Reads the label afresh at every call. A missing label gives a text that no expectation
    // matches, so the failure says what happened.
    auto status = [&]() -> std::string {
        for (const ScreenObject& o : driver_->screen())
            if (o.path == "/Canvas - Gallery/Status/Label") return o.text.value_or("");
        return "no status";
    };
    Run("wait 0.1");
    EXPECT_EQ(status(), "Played 0  \u00B7  Volume 7");
    Run("press Button - Play");
    Run("press Play");
    EXPECT_EQ(status(), "Played 2  \u00B7  Volume 7");
    // Drags 200 pixels to the right along the slider, which takes the volume from 7 to 9.
    Run("drag 1000 257 1200 257 0.3");
    EXPECT_EQ(status(), "Played 2  \u00B7  Volume 9");
    // The press gives the field the focus; without it, type answers with an error.
    EXPECT_EQ(Run("press Input - Search"), Json::parse(R"({"ok": true})"));
    EXPECT_EQ(Run("type lakes"), Json::parse(R"({"ok": true})"));
    EXPECT_EQ(status(), "Played 2  \u00B7  Volume 9  \u00B7  Searched \u201Clakes\u201D");
    // The slider's own object draws nothing; its track does. Pressed by its name it is tapped in
    // the middle, and the volume goes to the middle of its range.
    EXPECT_EQ(Run("press Slider - Volume"), Json::parse(R"({"ok": true})"));
    EXPECT_EQ(status(), "Played 2  \u00B7  Volume 5  \u00B7  Searched \u201Clakes\u201D");
}

TEST_F(DriverTest, AShotIsTheScreenAsAPicture) {
    // The process id keeps test processes that run side by side from writing the same file.
    const fs::path file = fs::path(testing::TempDir()) / ("driver-shot-" + std::to_string(getpid()) + ".png");
    Run("wait 0.1");
    ASSERT_EQ(Run("shot " + file.string()), Json::parse(R"({"ok": true})"));
    auto picture = engine::Texture::Load(file.string());
    ASSERT_TRUE(picture) << picture.message();
    EXPECT_EQ((*picture)->width(), 2048);
    EXPECT_EQ((*picture)->height(), 1536);
    fs::remove(file);
    // A picture that can't be written is an answer with ok false, still one line of JSON.
    EXPECT_EQ(Run("shot /no/such/folder/x.png")["ok"], false);
}

}  // namespace
}  // namespace driver
