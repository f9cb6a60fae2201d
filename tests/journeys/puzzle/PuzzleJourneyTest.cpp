// Puzzles played through the driver as a player plays them: chosen in the menu, cut, every piece
// pulled out of the tray and laid in its cell until the picture is whole; the board read between
// moves as the driver's "board" command reports it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GameDirector.h"
#include "driver/DriveCommands.h"
#include "journeys/StartUpJourney.h"

namespace journeys {
namespace {

using Json = nlohmann::ordered_json;

// How long a board may take to be cut and opened, in game seconds.
constexpr double kBoardGuardSeconds = 30;
// A pull goes sideways out of the tray first, then to the piece's home.
constexpr float kPullSideways = 160;

class PuzzleJourney : public StartUpJourney {
  protected:
    Json Run(const std::string& line) {
        driver::DriveCommands commands(*game);
        return Json::parse(commands.run(line));
    }

    // Waits until the board takes touches, and folds the view tools away from the board's top
    // corner as a player would before laying pieces there; answers the board's report.
    Json ReadyBoard() {
        for (double t = 0; t < kBoardGuardSeconds; t += 0.5) {
            Json board = Run("board");
            if (board["ok"] == true) {
                FoldViewTools();
                return board;
            }
            game->wait(0.5);
        }
        return Run("board");
    }

    void FoldViewTools() {
        for (const driver::ScreenObject& o : game->screen())
            if (o.path.ends_with("/Top Bar") || o.path.find("/Top Bar/") != std::string::npos) {
                ASSERT_TRUE(game->press("Button - Tools").ok());
                game->wait(0.5);
                return;
            }
    }

    // Pulls a piece out of its tray cell and lets it go over its home.
    void Pull(const Json& piece) {
        const glm::vec2 at{piece["at"][0].get<float>(), piece["at"][1].get<float>()};
        const glm::vec2 home{piece["home"][0].get<float>(), piece["home"][1].get<float>()};
        game->down(0, at);
        const glm::vec2 out = at - glm::vec2(kPullSideways, 0);
        for (int i = 1; i <= 4; ++i) game->move(0, at + (out - at) * (static_cast<float>(i) / 4));
        for (int i = 1; i <= 8; ++i) game->move(0, out + (home - out) * (static_cast<float>(i) / 8));
        ASSERT_TRUE(game->up(0).ok());
        game->wait(0.4);
    }

    // Taps a piece on the board until it stands upright.
    void TurnUpright(int id) {
        for (int taps = 0; taps < 4; ++taps) {
            const Json piece = Run("board")["pieces"][static_cast<std::size_t>(id)];
            if (piece["turns"] == 0) return;
            const glm::vec2 at{piece["at"][0].get<float>(), piece["at"][1].get<float>()};
            game->tap(at);
            game->wait(0.3);
        }
    }

    // Lays every piece in its cell, scrolling the tray when none of its cells is in view. Answers
    // the last report.
    Json Solve(int most) {
        Json board = Run("board");
        for (int moves = 0; moves < most && board["ok"] == true && board["completed"] == false; ++moves) {
            const Json* next = nullptr;
            for (const Json& piece : board["pieces"])
                if (piece["tray"] == true && !piece["at"].is_null()) {
                    next = &piece;
                    break;
                }
            if (!next) break;
            const int id = (*next)["id"].get<int>();
            Pull(*next);
            TurnUpright(id);
            board = Run("board");
        }
        return board;
    }
};

TEST_F(PuzzleJourney, A42PuzzleIsChosenCutAndSolvedPieceByPiece) {
    Start();
    ASSERT_TRUE(ReachMenu());
    EXPECT_EQ(Run("board")["ok"], false) << "no board in the menu";
    EXPECT_EQ(Run("puzzle 41 s nt new")["ok"], false);
    ASSERT_EQ(Run("puzzle 42 s nt new")["ok"], true);
    EXPECT_EQ(Run("board")["error"], "no board") << "the transit scene comes first";

    Json board = ReadyBoard();
    ASSERT_EQ(board["ok"], true) << board.dump();
    EXPECT_EQ(board["columns"], 7);
    EXPECT_EQ(board["rows"], 6);
    EXPECT_EQ(board["pieces"].size(), 42u);
    int inView = 0;
    for (const Json& piece : board["pieces"]) {
        EXPECT_EQ(piece["tray"], true);
        EXPECT_EQ(piece["turns"], 0) << "no rotation chosen";
        inView += piece["at"].is_null() ? 0 : 1;
    }
    EXPECT_GT(inView, 3) << "the tray shows a column of cells";
    EXPECT_LT(inView, 42) << "and the rest wait below";

    board = Solve(21);
    ASSERT_EQ(board["ok"], true);
    EXPECT_EQ(board["completed"], false);
    int onBoard = 0;
    for (const Json& piece : board["pieces"])
        if (piece["tray"] == false) {
            ++onBoard;
            // Laid at its home, each piece is exactly there.
            EXPECT_NEAR(piece["at"][0].get<double>(), piece["home"][0].get<double>(), 0.2);
            EXPECT_NEAR(piece["at"][1].get<double>(), piece["home"][1].get<double>(), 0.2);
        }
    EXPECT_EQ(onBoard, 21);

    board = Solve(100);
    EXPECT_EQ(board["completed"], true) << board.dump();
    for (const Json& piece : board["pieces"]) EXPECT_EQ(piece["group"], 0);
    game->wait(3);
    EXPECT_TRUE(OnScreen("Well done!")) << "the completion screen follows the win";
    Close();
}

// With rotation on, each piece comes out of the tray turned as its cell shows it; laid at home and
// tapped upright, it joins the pieces around it, and the picture completes.
TEST_F(PuzzleJourney, A72PuzzleWithTurnedPiecesIsSolvedByTapsAndClockShown) {
    Start();
    ASSERT_TRUE(ReachMenu());
    ASSERT_EQ(Run("puzzle 72 r t new")["ok"], true);
    Json board = ReadyBoard();
    ASSERT_EQ(board["ok"], true) << board.dump();
    int turned = 0;
    for (const Json& piece : board["pieces"]) turned += piece["turns"] == 0 ? 0 : 1;
    EXPECT_GT(turned, 36) << "about three in four come out turned";
    bool clock = false;
    for (const driver::ScreenObject& o : game->screen())
        clock = clock || (o.text && o.text->starts_with("00:00:"));
    EXPECT_TRUE(clock) << "the clock shows";

    board = Solve(200);
    EXPECT_EQ(board["completed"], true) << board.dump();
    for (const Json& piece : board["pieces"]) EXPECT_EQ(piece["turns"], 0);
    EXPECT_GT(board["seconds"].get<double>(), 20);
    Close();
}

}  // namespace
}  // namespace journeys
