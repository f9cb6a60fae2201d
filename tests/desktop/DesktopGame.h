#pragma once
// The real game in a real window: an X server of its own (Xvfb) for each test, the game started on
// it with a data folder of the test's, xdotool to move and click the pointer, and the game's debug
// log to wait on.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/ChildProcess.h"
#include "support/BuildPaths.h"

namespace desktoptest {

namespace fs = std::filesystem;

// The game's own build, next to the test binary's.
const fs::path kGame = testing_support::BinaryDir() / "tessora";

class DesktopGame : public testing::Test {
  protected:
    void SetUp() override {
        // The one thing a machine may lack: the display server and the pointer are test packages.
        for (const char* program : {"Xvfb", "xdotool"})
            if (!OnPath(program)) GTEST_SKIP() << program << " is not installed (packages.txt, [test])";
        dir_ = fs::path(testing::TempDir()) / ("desktop-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);

        // The server writes its display number to the pipe once it listens.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        xvfb_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     "1600x1200x24", "-nolisten", "tcp"},
            ChildProcess::Options{{}, {}, dir_ / "xvfb.log"});
        close(fds[1]);
        ASSERT_TRUE(xvfb_->started()) << "Xvfb is in packages.txt";
        pollfd ready{fds[0], POLLIN, 0};
        ASSERT_EQ(poll(&ready, 1, static_cast<int>(std::chrono::milliseconds(kPatience).count())), 1)
            << ReadFile(dir_ / "xvfb.log");
        char number[16] = {};
        ASSERT_GT(read(fds[0], number, sizeof number - 1), 0);
        close(fds[0]);
        display_ = ":" + std::to_string(std::stoi(number));
    }

    void TearDown() override {
        game_.reset();
        xvfb_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    void StartGame(const fs::path& game = kGame) {
        ASSERT_TRUE(fs::exists(game)) << game << " is not built";
        game_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{game.string(), "--data-dir", (dir_ / "data").string()},
            ChildProcess::Options{
                {{"DISPLAY", display_},
                 {"SDL_VIDEODRIVER", "x11"},
                 {"SDL_AUDIODRIVER", "dummy"},
                 {"SPDLOG_LEVEL", "debug"},
                 // Display and bus libraries keep their allocations to the end.
                 {"LSAN_OPTIONS",
                  "suppressions=" + (testing_support::SourceDir() / "tests" / "lsan.supp").string() +
                      ":print_suppressions=0"},
                 {"XDG_CONFIG_HOME", (dir_ / "config").string()},
                 {"XDG_DATA_HOME", (dir_ / "share").string()}},
                {},
                log_});
        ASSERT_TRUE(game_->started());
    }

    // xdotool with the test's display; its standard output.
    std::string Xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> all{"xdotool"};
        all.insert(all.end(), args.begin(), args.end());
        const fs::path out = dir_ / "xdotool.out";
        ChildProcess run(all, ChildProcess::Options{{{"DISPLAY", display_}}, out, dir_ / "xdotool.err"});
        EXPECT_EQ(run.wait(kPatience), 0) << args[0] << ": " << ReadFile(dir_ / "xdotool.err");
        return ReadFile(out);
    }

    // The game's window, once it shows. The renderer may make the window anew when it starts
    // (SDL does, to give it OpenGL), so it is looked for only once the run has begun.
    unsigned long GameWindow() {
        if (!WaitForText(log_, " resumed")) return 0;
        const auto end = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < end && game_->running()) {
            const fs::path out = dir_ / "search.out";
            ChildProcess search({"xdotool", "search", "--onlyvisible", "--name", "^Tessora$"},
                                ChildProcess::Options{{{"DISPLAY", display_}}, out, {}});
            search.wait(kPatience);
            const std::string found = ReadFile(out);
            if (!found.empty()) return std::stoul(found);
            std::this_thread::sleep_for(kPoll);
        }
        return 0;
    }

    // The log lines that tell of the notices, in the order they came.
    std::vector<std::string> Notices() {
        std::vector<std::string> seen;
        std::istringstream lines(ReadFile(log_));
        for (std::string line; std::getline(lines, line);) {
            for (const char* notice : {"resumed", "paused", "quitting"})
                if (line.ends_with(std::string(" ") + notice)) seen.push_back(notice);
        }
        return seen;
    }

    fs::path dir_;
    fs::path log_ = fs::path(testing::TempDir()) / ("desktop-game-" + std::to_string(getpid()) + ".log");
    std::string display_;
    std::unique_ptr<ChildProcess> xvfb_;
    std::unique_ptr<ChildProcess> game_;
};

}  // namespace desktoptest
