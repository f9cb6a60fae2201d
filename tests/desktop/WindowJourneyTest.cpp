// A short evening with the real game in a real window, as a player with a mouse has it: Play, the
// picture in the middle of the strip, the smallest cut, New, two pieces dragged out of the tray onto
// the board, and the window closed. The next start must find the game saved with both pieces on
// the board.
//
// Where each control stands is learnt from the same game driven without a window on the same
// device, so a change of layout moves the clicks with it. The real game runs in real time, so each
// click waits on the debug log for the object that took it (or for the board to take touches)
// rather than on the clock.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <optional>
#include <sstream>

#include "desktop/CloseRequest.h"
#include "desktop/DesktopGame.h"
#include "driver/DriveCommands.h"
#include "driver/Driver.h"
#include "platform/Json.h"
#include "platform/TempFolder.h"
#include "play/KTGameStateModel.h"

namespace desktoptest {
namespace {

// The window shows the tablet's 2048 x 1536 screen at half size, with no bars.
constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;
constexpr float kWindowScale = 0.5f;
// How long one click may take to reach an object, before it is tried again: screens slide in.
constexpr auto kAnswer = std::chrono::milliseconds(1500);
constexpr int kClickTries = 20;
// A drag out of the tray goes sideways first, so that the tray takes it for a pick, not a scroll.
constexpr float kPullSideways = 160;
constexpr int kDragSteps = 12;
constexpr int kPiecesDropped = 2;
constexpr double kDrivenGuardSeconds = 60;
constexpr double kDrivenStep = 0.25;
constexpr double kDrivenSettleSeconds = 1.5;

// What the road looks like on the tablet, in device pixels, and what each stop is called.
struct Stop {
    glm::vec2 at;
    std::string name;  // the end of the path of the object that takes the tap
};
struct Road {
    std::vector<Stop> clicks;            // from the home screen to the new puzzle
    std::vector<glm::vec2> trayCells;    // where the first pieces wait in the tray
    std::vector<glm::vec2> boardPoints;  // and where they are put down
};

class Driven {
  public:
    Driven() {
        driver::DriverOptions options;
        options.game.dataDir = data_.path().string();
        options.game.device = *app::ParseDevice("tablet");
        std::string error;
        game_ = driver::Driver::Start(options, error);
        EXPECT_TRUE(game_) << error;
        if (game_) commands_.emplace(*game_);
    }
    bool started() const { return game_ != nullptr; }
    platform::Json Run(const std::string& line) { return platform::Json::parse(commands_->run(line)); }

    // The frontmost shown object whose path ends with this name, once it shows.
    std::optional<platform::Json> WaitFor(const std::string& name) {
        for (double t = 0; t < kDrivenGuardSeconds; t += kDrivenStep) {
            const platform::Json screen = Run("screen");
            for (auto it = screen["objects"].rbegin(); it != screen["objects"].rend(); ++it)
                if ((*it)["path"].get<std::string>().ends_with("/" + name)) return *it;
            Run("wait " + std::to_string(kDrivenStep));
        }
        return std::nullopt;
    }
    std::optional<platform::Json> Board() {
        for (double t = 0; t < kDrivenGuardSeconds; t += kDrivenStep) {
            platform::Json board = Run("board");
            if (board["ok"].get<bool>()) return board;
            Run("wait " + std::to_string(kDrivenStep));
        }
        return std::nullopt;
    }

  private:
    platform::testing::TempFolder data_;
    std::unique_ptr<driver::Driver> game_;
    std::optional<driver::DriveCommands> commands_;
};

glm::vec2 Centre(const platform::Json& object) {
    const auto& r = object["rect"];
    return {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
}

std::string LastPart(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// The road, walked once without a window.
std::optional<Road> LearnRoad() {
    Driven game;
    if (!game.started()) return std::nullopt;
    Road road;
    auto stop = [&](const std::string& name) {
        // Read where it stands once it has come to rest: screens slide and popups grow in.
        if (!game.WaitFor(name)) return false;
        game.Run("wait " + std::to_string(kDrivenSettleSeconds));
        auto found = game.WaitFor(name);
        if (!found) return false;
        road.clicks.push_back({Centre(*found), name});
        game.Run("tap " + std::to_string(Centre(*found).x) + " " + std::to_string(Centre(*found).y));
        game.Run("wait " + std::to_string(kDrivenSettleSeconds));
        return true;
    };
    if (!stop("Button - Play")) return std::nullopt;
    // The picture cell in the middle of the strip: the tap goes to the cell, the mount's parent.
    const platform::Json screen = game.Run("screen");
    std::optional<platform::Json> middle;
    const float half = 2048 / 2.0f;
    for (const auto& o : screen["objects"]) {
        const std::string path = o["path"].get<std::string>();
        if (!path.ends_with("/Mount")) continue;
        if (!middle || std::abs(Centre(o).x - half) < std::abs(Centre(*middle).x - half)) middle = o;
    }
    if (!middle) return std::nullopt;
    const std::string mount = (*middle)["path"].get<std::string>();
    const std::string cell = mount.substr(0, mount.rfind('/'));
    road.clicks.push_back({Centre(*middle), LastPart(cell)});
    game.Run("tap " + std::to_string(Centre(*middle).x) + " " + std::to_string(Centre(*middle).y));
    game.Run("wait " + std::to_string(kDrivenSettleSeconds));
    if (!stop("Toggle - 42") || !stop("Button - New")) return std::nullopt;
    auto board = game.Board();
    if (!board) return std::nullopt;
    for (const auto& piece : (*board)["pieces"]) {
        if (!piece["tray"].get<bool>() || piece["at"].is_null()) continue;
        road.trayCells.push_back({piece["at"][0].get<float>(), piece["at"][1].get<float>()});
        road.boardPoints.push_back({piece["home"][0].get<float>(), piece["home"][1].get<float>()});
        if (road.trayCells.size() == kPiecesDropped) break;
    }
    if (road.trayCells.size() != kPiecesDropped) return std::nullopt;
    return road;
}

class WindowJourney : public DesktopGame {
  protected:
    std::string Window() const { return std::to_string(window_); }
    std::vector<std::string> At(glm::vec2 device) const {
        return {std::to_string(static_cast<int>(device.x * kWindowScale)),
                std::to_string(static_cast<int>(device.y * kWindowScale))};
    }
    std::size_t Count(const std::string& text) {
        const std::string log = ReadFile(log_);
        std::size_t n = 0;
        for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
    // Waits until the log holds `text` more often than `before` times.
    bool WaitForMore(const std::string& text, std::size_t before, std::chrono::milliseconds within) {
        const auto end = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < end) {
            if (Count(text) > before) return true;
            std::this_thread::sleep_for(kPoll);
        }
        return false;
    }
    // Clicks until the object of that name takes the tap: before a screen has slid in, the click
    // finds something else or nothing.
    bool ClickUntilTaken(const Stop& stop) {
        const std::string taken = "tap on ";
        const std::string mine = "/" + stop.name + "\n";
        for (int attempt = 0; attempt < kClickTries; ++attempt) {
            const std::size_t before = Count(mine);
            std::vector<std::string> click{"mousemove", "--window", Window()};
            for (const std::string& v : At(stop.at)) click.push_back(v);
            click.insert(click.end(), {"click", "1"});
            Xdotool(click);
            if (WaitForMore(mine, before, kAnswer)) return true;
        }
        return false;
    }
    // Presses in the tray cell, pulls the piece sideways out of the tray, carries it to the board
    // and lets go there; answers whether the game saw a piece dropped.
    bool DragPiece(glm::vec2 from, glm::vec2 to) {
        const std::size_t before = Count("puzzle: piece ");
        std::vector<std::string> drag{"mousemove", "--window", Window()};
        for (const std::string& v : At(from)) drag.push_back(v);
        drag.insert(drag.end(), {"mousedown", "1"});
        const glm::vec2 out = from - glm::vec2{kPullSideways, 0};
        for (int s = 1; s <= kDragSteps; ++s) {
            const float f = static_cast<float>(s) / kDragSteps;
            const glm::vec2 p =
                s <= kDragSteps / 2 ? from + (out - from) * (2 * f) : out + (to - out) * (2 * f - 1);
            drag.insert(drag.end(), {"sleep", "0.05", "mousemove", "--window", Window()});
            for (const std::string& v : At(p)) drag.push_back(v);
        }
        drag.insert(drag.end(), {"sleep", "0.05", "mouseup", "1"});
        Xdotool(drag);
        return WaitForMore("puzzle: piece ", before, kPatience);
    }

    unsigned long window_ = 0;
};

TEST_F(WindowJourney, APlayerClicksIntoAPuzzleDropsTwoPiecesAndClosingKeepsThem) {
    const std::optional<Road> road = LearnRoad();
    ASSERT_TRUE(road) << "the road through the menu, driven without a window";

    StartGame();
    window_ = GameWindow();
    ASSERT_NE(window_, 0u) << ReadFile(log_);
    Xdotool({"windowsize", Window(), std::to_string(kWindowWidth), std::to_string(kWindowHeight)});
    ASSERT_TRUE(
        WaitForText(log_, "window " + std::to_string(kWindowWidth) + "x" + std::to_string(kWindowHeight)))
        << ReadFile(log_);
    for (const Stop& stop : road->clicks)
        ASSERT_TRUE(ClickUntilTaken(stop)) << stop.name << "\n" << ReadFile(log_);
    ASSERT_TRUE(WaitForText(log_, "puzzle: the board takes touches")) << ReadFile(log_);
    for (std::size_t i = 0; i < road->trayCells.size(); ++i)
        ASSERT_TRUE(DragPiece(road->trayCells[i], road->boardPoints[i])) << i << "\n" << ReadFile(log_);

    ASSERT_TRUE(RequestClose(display_, window_));
    ASSERT_EQ(game_->wait(kPatience), 0) << ReadFile(log_);

    // The snapshot of the game in progress, written on the way out.
    std::optional<play::KTGameStateModel> saved;
    for (const auto& entry : fs::directory_iterator(dir_ / "data")) {
        if (entry.path().filename().string().find("_42_") == std::string::npos) continue;
        auto json = platform::json::Parse(ReadFile(entry.path()));
        ASSERT_TRUE(json) << entry.path();
        saved = play::KTGameStateModel::FromJson(*json);
    }
    ASSERT_TRUE(saved) << "a snapshot of the 42-piece game";
    int onBoard = 0;
    for (const auto& group : saved->TileGroups)
        for (const auto& tile : group.Tiles) onBoard += tile.ActiveState;
    EXPECT_EQ(onBoard, kPiecesDropped);
}

}  // namespace
}  // namespace desktoptest
