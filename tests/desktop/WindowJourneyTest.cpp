// A short evening with the release game in a real window, as a player with a mouse and a keyboard
// has it: Play, the picture in the middle of the strip, 42 pieces, New, two pieces dragged out of
// the tray onto the board, and the window closed. The next start: Play, the same picture,
// Continue, a third piece dropped, Esc and YES to leave. The saves must hold the first two pieces
// in the cells they were dropped in, and the third beside them.
//
// Where each control stands is learnt from the same game driven without a window on the same
// device, so a change of layout moves the clicks with it. The real game runs in real time, so each
// click waits on the debug log for the object that took it (or for the board to take touches)
// rather than on the clock.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <map>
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
constexpr float kDeviceWidth = 2048;
// How long one click may take to reach an object, before it is tried again: screens slide in.
constexpr auto kAnswer = std::chrono::milliseconds(1500);
constexpr int kClickTries = 20;
// A drag out of the tray goes sideways first, so that the tray takes it for a pick, not a scroll.
constexpr float kPullSideways = 160;
constexpr int kDragSteps = 12;
constexpr const char* kDragStepSeconds = "0.05";
constexpr int kDragTries = 5;
// The driven walk waits this long for each screen, in steps of the driver's clock.
constexpr double kDrivenGuardSeconds = 60;
constexpr double kDrivenStep = 0.25;
constexpr double kDrivenSettle = 1;
// The first run drops two pieces, the second one more.
constexpr int kFirstDrops = 2;
constexpr int kDrops = 3;
constexpr const char* kPieces = "42";
// Half a board unit: less is the same place.
constexpr float kSamePlace = 0.5f;

// One click of the road: where, in device pixels, and the object that must take it.
struct Stop {
    glm::vec2 at;
    std::string name;  // the last part of the object's path
    std::string then;  // a log line the tap must lead to, where taking it is not enough
};
struct Road {
    std::vector<Stop> toNew;       // home screen to a new puzzle
    std::vector<Stop> toContinue;  // home screen to the puzzle in progress
    Stop leave;                    // YES on the question the back key asks in a puzzle
    glm::vec2 trayCell;            // the tray's first cell, where the next piece waits
    // Cells of the board far apart, so that no two pieces put there can join.
    std::vector<glm::vec2> boardPoints;
};

glm::vec2 Centre(const platform::Json& object) {
    const auto& r = object["rect"];
    return {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
}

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
    void Settle() { Run("wait " + std::to_string(kDrivenSettle)); }

    // Where the frontmost shown part of the object of that name stands, once it shows and stands
    // still: buttons slide in. Objects that draw nothing themselves (a toggle) show by their
    // parts, so a part's path counts too.
    std::optional<Stop> WaitFor(const std::string& name, double guard = kDrivenGuardSeconds) {
        const std::string own = "/" + name;
        std::optional<glm::vec2> last;
        for (double t = 0; t < guard; t += kDrivenStep) {
            const platform::Json screen = Run("screen");
            std::optional<glm::vec2> seen;
            for (auto it = screen["objects"].rbegin(); it != screen["objects"].rend() && !seen; ++it) {
                const std::string path = (*it)["path"].get<std::string>();
                if (path.ends_with(own) || path.find(own + "/") != std::string::npos) seen = Centre(*it);
            }
            if (seen && last && *seen == *last) return Stop{*seen, name, {}};
            last = seen;
            Run("wait " + std::to_string(kDrivenStep));
        }
        return std::nullopt;
    }
    // The picture cell in the middle of the strip: its mount is the largest, and the tap goes to
    // the cell, the mount's parent.
    std::optional<Stop> MiddleCell() {
        const platform::Json screen = Run("screen");
        std::optional<platform::Json> middle;
        for (const auto& o : screen["objects"]) {
            if (!o["path"].get<std::string>().ends_with("/Mount")) continue;
            const float off = std::abs(Centre(o).x - kDeviceWidth / 2);
            if (!middle || off < std::abs(Centre(*middle).x - kDeviceWidth / 2)) middle = o;
        }
        if (!middle) return std::nullopt;
        std::string cell = (*middle)["path"].get<std::string>();
        cell = cell.substr(0, cell.rfind('/'));
        return Stop{Centre(*middle), cell.substr(cell.rfind('/') + 1), {}};
    }
    bool Tap(const Stop& stop) {
        const bool ok =
            Run("tap " + std::to_string(stop.at.x) + " " + std::to_string(stop.at.y))["ok"].get<bool>();
        Settle();
        return ok;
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

// The road, walked once without a window: to a new puzzle, out of it by the back key, and back
// into it by Continue.
std::optional<Road> LearnRoad(std::string& failed) {
    Driven game;
    if (!game.started()) return std::nullopt;
    Road road;
    auto stop = [&](const std::string& name, std::vector<Stop>& into) {
        failed = name;
        const std::optional<Stop> found = game.WaitFor(name);
        if (!found || !game.Tap(*found)) return false;
        into.push_back(*found);
        return true;
    };
    if (!stop("Button - Play", road.toNew)) return std::nullopt;
    failed = "the middle picture";
    const std::optional<Stop> cell = game.MiddleCell();
    if (!cell || !game.Tap(*cell)) return std::nullopt;
    road.toNew.push_back(*cell);
    road.toNew.back().then = "collection: picture ";
    if (!stop(std::string("Toggle - ") + kPieces, road.toNew) || !stop("Button - New", road.toNew))
        return std::nullopt;

    failed = "the board";
    const std::optional<platform::Json> board = game.Board();
    if (!board) return std::nullopt;
    std::optional<glm::vec2> first;
    std::map<int, glm::vec2> homes;
    for (const auto& piece : (*board)["pieces"]) {
        homes[piece["id"].get<int>()] = {piece["home"][0].get<float>(), piece["home"][1].get<float>()};
        if (!piece["tray"].get<bool>() || piece["at"].is_null()) continue;
        const glm::vec2 at{piece["at"][0].get<float>(), piece["at"][1].get<float>()};
        if (!first || at.y < first->y) first = at;
    }
    const int columns = (*board)["columns"].get<int>();
    const int rows = (*board)["rows"].get<int>();
    if (!first || columns < 2 || rows < 2) return std::nullopt;
    road.trayCell = *first;
    // Pieces are numbered from the bottom left, row by row. Three corners, clear of the question
    // on leaving and of the view tools at the top right.
    for (const int id : {0, columns - 1, (rows - 1) * columns}) road.boardPoints.push_back(homes[id]);

    // A puzzle counts as in progress, and offers Continue, once a piece is on the board.
    failed = "a piece dropped";
    const glm::vec2 to = road.boardPoints[0];
    if (!game.Run("drag " + std::to_string(first->x) + " " + std::to_string(first->y) + " " +
                  std::to_string(to.x) + " " + std::to_string(to.y) + " " +
                  std::to_string(kDrivenSettle))["ok"]
             .get<bool>())
        return std::nullopt;
    game.Settle();
    failed = "the question on leaving";
    game.Run("back");
    game.Settle();
    const std::optional<Stop> yes = game.WaitFor("Button - OK");
    if (!yes || !game.Tap(*yes)) return std::nullopt;
    road.leave = *yes;
    road.toContinue = {road.toNew[0], road.toNew[1], road.toNew[2]};
    // The strip slides in and settles before its middle cell takes a tap.
    failed = "Button - Continue";
    std::optional<Stop> resume;
    for (int attempt = 0; attempt < kClickTries && !resume; ++attempt) {
        game.Tap(road.toNew[1]);
        resume = game.WaitFor("Button - Continue", kDrivenSettle);
    }
    if (!resume) return std::nullopt;
    road.toContinue.push_back(*resume);
    return road;
}

// The pieces on the board in a snapshot, by id: the cell each lies in and where in it.
using Placed = std::map<int, std::pair<int, glm::vec2>>;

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

    // The release game in a window of the size the road was learnt for.
    void Start() {
        StartGame(testing_support::ReleaseBinaryDir() / "tessora");
        window_ = GameWindow();
        ASSERT_NE(window_, 0u) << ReadFile(log_);
        const std::string size = std::to_string(kWindowWidth) + "x" + std::to_string(kWindowHeight);
        const std::size_t before = Count("window " + size);
        Xdotool({"windowsize", Window(), std::to_string(kWindowWidth), std::to_string(kWindowHeight)});
        ASSERT_TRUE(WaitForMore("window " + size, before, kPatience)) << ReadFile(log_);
    }

    // Clicks until the object of that name takes the tap (and the tap does what it should):
    // before a screen has slid in, the click finds something else or nothing.
    bool ClickUntilTaken(const Stop& stop) {
        const std::string mine = "/" + stop.name + "\n";
        for (int attempt = 0; attempt < kClickTries; ++attempt) {
            const std::size_t before = Count(mine);
            const std::size_t done = stop.then.empty() ? 0 : Count(stop.then);
            std::vector<std::string> click{"mousemove", "--window", Window()};
            for (const std::string& v : At(stop.at)) click.push_back(v);
            click.insert(click.end(), {"click", "1"});
            Xdotool(click);
            if (WaitForMore(mine, before, kAnswer) &&
                (stop.then.empty() || WaitForMore(stop.then, done, kAnswer)))
                return true;
        }
        return false;
    }
    void Walk(const std::vector<Stop>& stops) {
        const std::size_t before = Count("puzzle: the board takes touches");
        for (const Stop& stop : stops)
            ASSERT_TRUE(ClickUntilTaken(stop)) << stop.name << "\n" << ReadFile(log_);
        ASSERT_TRUE(WaitForMore("puzzle: the board takes touches", before, kPatience)) << ReadFile(log_);
    }

    // Presses in the tray cell, pulls the piece sideways out of the tray, carries it to the board
    // and lets go there; answers whether the game saw a piece dropped. The tray moves its pieces up
    // after a pick, so a press that found the cell between two pieces is tried again.
    bool DragPiece(glm::vec2 from, glm::vec2 to) {
        for (int attempt = 0; attempt < kDragTries; ++attempt) {
            const std::size_t before = Count("puzzle: piece ");
            std::vector<std::string> drag{"mousemove", "--window", Window()};
            for (const std::string& v : At(from)) drag.push_back(v);
            drag.insert(drag.end(), {"mousedown", "1"});
            const glm::vec2 out = from - glm::vec2{kPullSideways, 0};
            for (int s = 1; s <= kDragSteps; ++s) {
                const float f = static_cast<float>(s) / kDragSteps;
                const glm::vec2 p =
                    s <= kDragSteps / 2 ? from + (out - from) * (2 * f) : out + (to - out) * (2 * f - 1);
                drag.insert(drag.end(), {"sleep", kDragStepSeconds, "mousemove", "--window", Window()});
                for (const std::string& v : At(p)) drag.push_back(v);
            }
            drag.insert(drag.end(), {"sleep", kDragStepSeconds, "mouseup", "1"});
            Xdotool(drag);
            if (WaitForMore("puzzle: piece ", before, kAnswer)) return true;
        }
        return false;
    }

    // The snapshot of the game in progress at 42 pieces.
    std::optional<Placed> Saved() {
        for (const auto& entry : fs::directory_iterator(dir_ / "data")) {
            if (entry.path().filename().string().find(std::string("_") + kPieces + "_") == std::string::npos)
                continue;
            const auto json = platform::json::Parse(ReadFile(entry.path()));
            if (!json) return std::nullopt;
            const auto snapshot = play::KTGameStateModel::FromJson(*json);
            if (!snapshot) return std::nullopt;
            Placed placed;
            for (const auto& group : snapshot->TileGroups)
                for (const auto& tile : group.Tiles)
                    if (tile.ActiveState)
                        placed[tile.Id] = {tile.CurrentIndex, {tile.Position.x, tile.Position.y}};
            return placed;
        }
        return std::nullopt;
    }

    unsigned long window_ = 0;
};

TEST_F(WindowJourney, APlayerDropsPiecesClosesTheWindowAndFindsThemWhereTheyWereOnContinue) {
    std::string failed;
    const std::optional<Road> road = LearnRoad(failed);
    ASSERT_TRUE(road) << "the road through the menu, driven without a window, stopped at " << failed;

    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Walk(road->toNew));
    for (int i = 0; i < kFirstDrops; ++i)
        ASSERT_TRUE(DragPiece(road->trayCell, road->boardPoints[i])) << i << "\n" << ReadFile(log_);
    ASSERT_TRUE(RequestClose(display_, window_));
    ASSERT_EQ(game_->wait(kPatience), 0) << ReadFile(log_);
    const std::optional<Placed> first = Saved();
    ASSERT_TRUE(first) << "a snapshot of the game in progress, written on the way out";
    ASSERT_EQ(static_cast<int>(first->size()), kFirstDrops);

    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Walk(road->toContinue));
    ASSERT_TRUE(DragPiece(road->trayCell, road->boardPoints[kFirstDrops])) << ReadFile(log_);
    // Esc is the back key: the puzzle asks whether to leave, and leaving saves.
    const std::size_t loads = Count("~~~Load level");
    const std::size_t asked = Count("popup: ");
    // The key goes to the window under the pointer, as a player's would: a sent event is not trusted.
    Xdotool({"key", "Escape"});
    ASSERT_TRUE(WaitForMore("popup: ", asked, kPatience)) << ReadFile(log_);
    ASSERT_TRUE(ClickUntilTaken(road->leave)) << ReadFile(log_);
    ASSERT_TRUE(WaitForMore("~~~Load level", loads, kPatience)) << ReadFile(log_);
    ASSERT_TRUE(RequestClose(display_, window_));
    ASSERT_EQ(game_->wait(kPatience), 0) << ReadFile(log_);

    const std::optional<Placed> second = Saved();
    ASSERT_TRUE(second);
    EXPECT_EQ(static_cast<int>(second->size()), kDrops) << "the third piece joins the two continued";
    for (const auto& [id, place] : *first) {
        ASSERT_TRUE(second->contains(id)) << "piece " << id << " went back to the tray";
        EXPECT_EQ(second->at(id).first, place.first) << "piece " << id << " moved to another cell";
        EXPECT_NEAR(second->at(id).second.x, place.second.x, kSamePlace) << "piece " << id;
        EXPECT_NEAR(second->at(id).second.y, place.second.y, kSamePlace) << "piece " << id;
    }
}

}  // namespace
}  // namespace desktoptest
