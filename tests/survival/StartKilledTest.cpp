// A first start killed at random moments, through the driver: the caches, the preferences, the
// player and the unpacking of the built-in assets are all written then. The next start on the
// same folder reaches the menu with every asset whole, as a start that nobody killed leaves them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTResources.h"
#include "core/KTRunContext.h"
#include "core/UtilityStorage.h"
#include "journeys/StartUpJourney.h"
#include "platform/PrefStore.h"
#include "platform/TempFolder.h"
#include "support/KillAtRandom.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

constexpr int kKillsInTheSuite = 3;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file under a folder, by relative name.
Tree Files(const fs::path& root) {
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) tree[fs::relative(entry.path(), root).string()] = Slurp(entry.path());
    return tree;
}

class KilledWhileStarting : public StartUpJourney {
  protected:
    testing_support::ChildWork FirstStart() {
        return [this](const testing_support::ChildReport& report) {
            Start();
            if (game && ReachMenu()) report.Finished(1);
            Close();
        };
    }

    // The assets as a whole unpack of this device's archives gives them.
    Tree Assets(GameDirector& hub) {
        platform::testing::TempFolder reference;
        const KTResources& resources = *hub.Context().resources;
        for (std::string_view archive : {"otherAssets", hub.IsHDDevice() ? "assets-HD" : "assets-NHD"}) {
            auto path = resources.Path(archive);
            EXPECT_TRUE(path) << archive;
            if (path) {
                EXPECT_TRUE(Utility::ExtractZipFile(*path, "", reference.path()));
            }
        }
        return Files(reference.path());
    }

    // Which of the expected files the data folder lacks or holds otherwise.
    std::vector<std::string> Differences(const Tree& expected) {
        std::vector<std::string> differ;
        for (const auto& [name, content] : expected)
            if (!Exists(name) || File(name) != content) differ.push_back(name);
        return differ;
    }
};

TEST_F(KilledWhileStarting, TheNextStartReachesTheMenuWithEveryAssetWhole) {
    const auto schedule = testing_support::ScheduleFromEnvironment(kKillsInTheSuite);
    const std::int64_t calls = testing_support::CountDiskCalls(FirstStart());
    ASSERT_GT(calls, 0);
    testing_support::KillMoments moments(schedule.seed, calls);
    Tree expected;
    for (int kill = 0; kill < schedule.count; ++kill) {
        const std::int64_t dieAt = moments.NextCall();
        SCOPED_TRACE(schedule.Describe() + ", kill " + std::to_string(kill) + " at disk call " +
                     std::to_string(dieAt) + " of " + std::to_string(calls));
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(data.path())) fs::remove_all(entry.path(), ec);
        const auto end = testing_support::RunInChild(dieAt, moments.NextPartSeed(), FirstStart());
        // A start's disk calls can come in another order (the service answers on its own
        // thread), so the chosen one may not come at all; the start then ends as it would.
        ASSERT_TRUE(end.killed || end.exitedWell);

        Start();
        ASSERT_TRUE(ReachMenu()) << "the next start";
        GameDirector* hub = Hub();
        ASSERT_TRUE(hub);
        EXPECT_TRUE(hub->MetaDataModel);
        EXPECT_TRUE(hub->UserModel);
        EXPECT_EQ(hub->Preferences().GetInt(KTConstants::LOAD_ASSET), KTConstants::ASSET_NUMBER);
        if (expected.empty()) expected = Assets(*hub);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Differences(expected), std::vector<std::string>{});
        Close();
    }
}

}  // namespace
}  // namespace journeys
