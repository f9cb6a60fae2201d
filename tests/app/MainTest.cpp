// The executable's answers before any window opens: help, version, a wrong flag, a wrong settings
// file, and a data folder that another game holds. Each is one line and an exit code. And two
// first starts of the real game, each a player of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/BuildInfo.h"
#include "desktop/ChildProcess.h"
#include "platform/DataDir.h"
#include "platform/InstanceLock.h"
#include "platform/Json.h"
#include "support/BuildPaths.h"

namespace {

namespace fs = std::filesystem;
using desktoptest::ChildProcess;
using desktoptest::kPatience;
using desktoptest::ReadFile;

const fs::path kGame = testing_support::BinaryDir() / "tessora";

class MainTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) / ("main-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the game; answers its exit code, with what it printed in out_ and err_.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), kGame.string());
        ChildProcess game(args, ChildProcess::Options{{{"XDG_CONFIG_HOME", (dir_ / "config").string()},
                                                       {"XDG_DATA_HOME", (dir_ / "share").string()},
                                                       {"SDL_VIDEODRIVER", "offscreen"}},
                                                      dir_ / "out",
                                                      dir_ / "err"});
        auto code = game.wait(kPatience);
        out_ = ReadFile(dir_ / "out");
        err_ = ReadFile(dir_ / "err");
        return code.value_or(-1);
    }

    // A first start on a fresh folder, closed once it has signed its player up: the player's user
    // name and display name, as the game remembers them.
    std::pair<std::string, std::string> FirstPlayer(const std::string& name) {
        const fs::path folder = dir_ / name;
        const fs::path remembered = folder / "currentUser";
        ChildProcess game({kGame.string(), "--data-dir", folder.string()},
                          ChildProcess::Options{{{"XDG_CONFIG_HOME", (dir_ / "config").string()},
                                                 {"XDG_DATA_HOME", (dir_ / "share").string()},
                                                 {"SDL_VIDEODRIVER", "offscreen"}},
                                                dir_ / (name + ".out"),
                                                dir_ / (name + ".err")});
        EXPECT_TRUE(desktoptest::WaitForText(remembered, "sessionToken")) << ReadFile(dir_ / (name + ".err"));
        game.signal(SIGTERM);
        EXPECT_EQ(game.wait(kPatience), 0) << ReadFile(dir_ / (name + ".err"));
        auto parsed = platform::json::Parse(ReadFile(remembered));
        if (!parsed || !parsed->is_object()) return {};
        const platform::Json user = platform::json::Object(*parsed, "user");
        return {platform::json::Text(user, "username"), platform::json::Text(user, "displayName")};
    }

    fs::path dir_;
    std::string out_, err_;
};

TEST_F(MainTest, OneClearLineForEveryReasonNotToStart) {
    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_EQ(out_, "Tessora " + std::string(app::GameVersion()) + "\n");
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out_.find("--device"), std::string::npos);

    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    std::ofstream(dir_ / "bad.toml") << "[backend\n";
    const Case cases[] = {
        {{"--bogus"}, 2, "tessora: "},
        {{"--device", "watch"}, 2, "unknown device 'watch'"},
        {{"--settings", (dir_ / "none.toml").string()}, 2, "none.toml"},
        {{"--settings", (dir_ / "bad.toml").string()}, 2, "bad.toml line 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), c.code) << c.args[0] << ": " << err_;
        EXPECT_NE(err_.find(c.says), std::string::npos) << err_;
        EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << err_;
    }
}

TEST_F(MainTest, ASecondGameOnTheSameFolderLeavesItAlone) {
    auto folder = platform::DataDir::Open(dir_ / "data");
    ASSERT_TRUE(folder) << folder.message();
    auto held = platform::InstanceLock::Acquire(*folder);
    ASSERT_TRUE(held) << held.message();
    ASSERT_TRUE(folder->WriteFile("puzzleStates", "kept").ok());
    EXPECT_EQ(Run({"--data-dir", (dir_ / "data").string()}), 1);
    EXPECT_NE(err_.find("already running"), std::string::npos) << err_;
    EXPECT_EQ(*folder->ReadText("puzzleStates"), "kept");
}

// Every install draws its own chance: two fresh starts sign up under names of their own (a world
// seeded alike on every start made every install "Player0550" under one user name, and against a
// shared backend the fifth install found every name it tried taken).
TEST_F(MainTest, TwoFreshStartsSignUpTwoPlayersOfTheirOwn) {
    const auto first = FirstPlayer("first");
    const auto second = FirstPlayer("second");
    ASSERT_FALSE(first.first.empty());
    ASSERT_FALSE(second.first.empty());
    EXPECT_NE(first.first, second.first) << "user names";
    EXPECT_EQ(first.second.rfind("Player", 0), 0u) << first.second;
    EXPECT_EQ(second.second.rfind("Player", 0), 0u) << second.second;
}

}  // namespace
