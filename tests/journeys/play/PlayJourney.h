#pragma once
// Puzzles played through the driver: the real game from launch, the first built-in picture
// chosen as the collection screen chooses it, and the board played with nothing but fingers. The
// journey reads the board to know where a piece lies and where it belongs, then moves it there as a
// player would: out of the tray sideways, across the board, taps to turn it.
#include <gtest/gtest.h>

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "driver/Driver.h"
#include "platform/TempFolder.h"

class Board;
class GameDirector;
class GamePlayManager;

namespace journeys {

// The name of a test of one device ("tablet", "2376x1080@400"), as a test name may be spelt.
std::string DeviceTestName(const ::testing::TestParamInfo<const char*>& info);

class PlayJourney : public ::testing::Test {
  protected:
    static constexpr double kStartGuardSeconds = 40;
    static constexpr double kCutGuardSeconds = 60;

    // Starts the game on the journey's data folder: "tablet" or "phone".
    void Start(const std::string& device = "tablet", std::uint64_t seed = 1);
    bool ReachMenu(double guard = kStartGuardSeconds);
    // From the menu: gets a pack of the catalogue for free (by its folder name) and waits until it
    // is downloaded; false when it never was.
    bool GetPack(const std::string& folder);
    // From the menu: the first built-in picture as the collection screen hands it off, then the
    // puzzle scene until its board takes touches. False when the board never came.
    // `whileCutting` runs once while the pieces are being cut. With `pack` (a folder name), the
    // first picture of that pack, which must be on the device.
    bool OpenPuzzle(int pieces, bool rotation, bool clock, bool resume,
                    const std::function<void()>& whileCutting = {}, const std::string& pack = "");
    // Until the puzzle scene has gone and the menu is back.
    bool BackToMenu(double guard = 10);
    void Close();

    GameDirector* Hub();
    GamePlayManager* Play();
    Board* GetBoard();
    std::string PuzzleId();

    // Where things are on the screen, in device pixels.
    glm::vec2 ScreenOfPiece(int id);
    glm::vec2 ScreenOfHome(int id);
    std::optional<glm::vec2> ScreenOfCell(int id);

    // Scrolls the tray with a finger until the piece's cell shows.
    bool ScrollTrayTo(int id);
    // Brings the piece to its true cell and turns it upright, by finger. False when it would not go.
    bool Place(int id);
    // In its true cell, upright and at rest.
    bool AtHome(int id);
    void DragOnBoard(glm::vec2 from, glm::vec2 to);
    // The tray piece whose cell shows highest in the tray's view.
    std::optional<int> VisibleTrayPiece();
    // Places pieces until `count` are on the board (all when none is given), those the tray shows
    // first.
    void PlacePieces(int count = -1);
    // Presses a control by its name or text; fails the test when there is none.
    void Press(const std::string& name);
    bool OnScreen(const std::string& name);

    std::string File(const std::string& name) const;
    bool Exists(const std::string& name) const;

    platform::testing::TempFolder data;
    std::unique_ptr<driver::Driver> game;
};

}  // namespace journeys
