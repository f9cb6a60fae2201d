#include "app/Launch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/GameRun.h"
#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

Environment Env(std::map<std::string, std::string> vars) {
    return [vars](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

Options Device(const char* name) {
    Options o;
    o.device = *ParseDevice(name);
    return o;
}

TEST(Launch, EachDeviceKeepsItsOwnDataFolder) {
    const auto xdg = Env({{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}});
    EXPECT_EQ(DataFolder(Device("tablet"), xdg), fs::path("/data/tessora/tablet"));
    EXPECT_EQ(DataFolder(Device("phone"), xdg), fs::path("/data/tessora/phone"));
    EXPECT_EQ(DataFolder(Device("2400x1080@400"), xdg), fs::path("/data/tessora/2400x1080@400"));
    // Unset, empty or relative: the default under the home folder, as the XDG rules say.
    for (const char* bad : {"", "relative/share"})
        EXPECT_EQ(DataFolder(Device("tablet"), Env({{"HOME", "/home/ann"}, {"XDG_DATA_HOME", bad}})),
                  fs::path("/home/ann/.local/share/tessora/tablet"));
    EXPECT_EQ(DataFolder(Device("phone"), Env({{"HOME", "/home/ann"}})),
              fs::path("/home/ann/.local/share/tessora/phone"));
    Options chosen = Device("phone");
    chosen.dataDir = "/elsewhere";
    EXPECT_EQ(DataFolder(chosen, xdg), fs::path("/elsewhere"));
}

class SettingsTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) / ("settings-" + std::to_string(getpid()));
        fs::create_directories(dir_ / "config" / "tessora");
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path Write(const fs::path& file, const std::string& text) {
        std::ofstream(file) << text;
        return file;
    }
    Environment env() const {
        return Env({{"HOME", "/nowhere"}, {"XDG_CONFIG_HOME", (dir_ / "config").string()}});
    }
    fs::path dir_;
};

TEST_F(SettingsTest, AFileAskedForMustBeThereAndBeToml) {
    Options options;
    options.settingsGiven = true;
    options.settingsFile = (dir_ / "missing.toml").string();
    auto missing = LoadSettings(options, env());
    EXPECT_FALSE(missing.settings);
    EXPECT_NE(missing.error.find("missing.toml"), std::string::npos) << missing.error;

    options.settingsFile =
        Write(dir_ / "bad.toml", "[backend]\naddress = \"https://a.example\"\nkey = \n").string();
    auto bad = LoadSettings(options, env());
    EXPECT_FALSE(bad.settings);
    EXPECT_NE(bad.error.find("bad.toml line 3"), std::string::npos) << bad.error;
    EXPECT_EQ(bad.error.find('\n'), std::string::npos) << "one line";

    options.settingsFile = Write(dir_ / "good.toml", "[backend]\naddress = \"https://a.example\"\n").string();
    auto good = LoadSettings(options, env());
    ASSERT_TRUE(good.settings) << good.error;
    EXPECT_TRUE(good.settings->loaded);
    EXPECT_EQ(good.settings->values["backend"]["address"].value_or(std::string()), "https://a.example");
}

TEST_F(SettingsTest, WithoutAFileTheBuiltInServiceAnswers) {
    auto none = LoadSettings(Options{}, env());
    ASSERT_TRUE(none.settings) << none.error;
    EXPECT_FALSE(none.settings->loaded);
    // The default file is read when it is there, and a damaged one stops the game all the same.
    Write(dir_ / "config" / "tessora" / "settings.toml", "x = 1\n");
    auto found = LoadSettings(Options{}, env());
    ASSERT_TRUE(found.settings);
    EXPECT_TRUE(found.settings->loaded);
    Write(dir_ / "config" / "tessora" / "settings.toml", "x = = 1\n");
    EXPECT_FALSE(LoadSettings(Options{}, env()).settings);
}

// The World draws tray orders, turns and user names from the run's seed: the one the game drew
// at its start, or the driver's --seed. A World seeded with 0 on every start dealt every install
// the same trays and signed them all up under the same name.
TEST(Launch, TheWorldIsSeededWithTheRunsSeed) {
    platform::testing::TempFolder folder;
    auto dir = platform::DataDir::Open(folder.path());
    ASSERT_TRUE(dir) << dir.message();
    for (std::uint64_t seed : {1u, 2026u, 4000000007u}) {
        GameRunOptions options;
        options.dataDir = &*dir;
        options.clock = std::make_shared<platform::SystemClock>();
        options.settings = GameSettingsValues{};  // no built-in service to open
        options.seed = seed;
        auto run = GameRun::Open(std::move(options));
        ASSERT_TRUE(run) << run.message();
        EXPECT_EQ(AppConfigFor(Device("tablet"), true, run->get()).seed, seed);
    }
}

}  // namespace
}  // namespace app
