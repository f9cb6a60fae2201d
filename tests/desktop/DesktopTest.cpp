// The real game in a real window: an X server of its own (Xvfb), the window resized and clicked
// by xdotool as a player would, then closed by the window manager's request and, in a second run,
// by SIGTERM. The game's debug log says where each finger landed, in device pixels, and in what
// order the notices came.
#include <gtest/gtest.h>

#include "desktop/CloseRequest.h"
#include "desktop/DesktopGame.h"

namespace desktoptest {
namespace {

using DesktopTest = DesktopGame;

TEST_F(DesktopTest, AClickLandsOnTheDeviceInAResizedWindowAndClosingPausesBeforeQuitting) {
    StartGame();
    const unsigned long window = GameWindow();
    ASSERT_NE(window, 0u) << ReadFile(log_);

    // A wide window: the tablet's 4:3 screen stands in the middle, 800 x 600, bars of 100 beside.
    Xdotool({"windowsize", std::to_string(window), "1000", "600"});
    ASSERT_TRUE(WaitForText(log_, "window 1000x600")) << ReadFile(log_);
    Xdotool({"mousemove", "--window", std::to_string(window), "300", "150", "click", "1"});
    EXPECT_TRUE(WaitForText(log_, "finger 0 down at 512.0,384.0")) << ReadFile(log_);
    // In the bar beside the screen a click touches nothing.
    Xdotool({"mousemove", "--window", std::to_string(window), "50", "300", "click", "1"});
    Xdotool({"mousemove", "--window", std::to_string(window), "850", "450", "click", "1"});
    EXPECT_TRUE(WaitForText(log_, "finger 0 down at 1920.0,1152.0")) << ReadFile(log_);

    ASSERT_TRUE(RequestClose(display_, window));
    EXPECT_EQ(game_->wait(kPatience), 0) << ReadFile(log_);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"resumed", "paused", "quitting"})) << ReadFile(log_);
    EXPECT_EQ(ReadFile(log_).find("finger 0 down at -"), std::string::npos) << "nothing lands in the bars";

    // SIGTERM ends the game the same way.
    StartGame();
    ASSERT_NE(GameWindow(), 0u) << ReadFile(log_);
    game_->signal(SIGTERM);
    EXPECT_EQ(game_->wait(kPatience), 0) << ReadFile(log_);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"resumed", "paused", "quitting"})) << ReadFile(log_);
}

}  // namespace
}  // namespace desktoptest
