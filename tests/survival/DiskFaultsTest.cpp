// A full disk and a read-only one under a game that has been played: the system refuses every
// write (ENOSPC, EDQUOT, EROFS), or the app data folder itself cannot be written. The game reaches
// its menu or says why it cannot, every file it had stays as it was, it writes nothing outside its
// folder, and once the disk has room again the next start finds the same player.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "driver/Driver.h"
#include "engine/core/World.h"
#include "platform/DiskIo.h"
#include "platform/InstanceLock.h"
#include "platform/TempFolder.h"
#include "support/KillAtRandom.h"

namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

// Refuses every write and every rename with one error, as a disk that is full or read-only does.
class RefusingDiskIo : public platform::DiskIo {
  public:
    explicit RefusingDiskIo(int error) : error_(error) {}
    ssize_t Write(int, const void*, std::size_t) override { return Refuse(); }
    int Fsync(int) override { return Refuse(); }
    int Rename(const char*, const char*) override { return Refuse(); }

  private:
    int Refuse() const {
        errno = error_;
        return -1;
    }
    int error_;
};

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The game's files. Left out: the built-in service's storage, which stands in for a server and is
// no file of the game's, and the lock, whose text only names the process that holds it.
Tree Files(const fs::path& root) {
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        if (!entry.is_regular_file() || name.starts_with("BuiltInService/") ||
            name == platform::InstanceLock::kFileName)
            continue;
        tree[name] = Slurp(entry.path());
    }
    return tree;
}

// What a second look finds changed or gone; files that were not there before may only be empty.
std::vector<std::string> Lost(const Tree& before, const Tree& after) {
    std::vector<std::string> lost;
    for (const auto& [name, content] : before) {
        auto it = after.find(name);
        if (it == after.end() || it->second != content) lost.push_back(name);
    }
    for (const auto& [name, content] : after)
        if (!before.contains(name) && !content.empty()) lost.push_back("new " + name);
    return lost;
}

class DiskFaults : public ::testing::Test {
  protected:
    static constexpr double kStartGuardSeconds = 40;

    DiskFaults() { fs::create_directories(Data()); }
    ~DiskFaults() override { platform::SetDefaultDiskIo(nullptr); }

    fs::path Data() const { return sandbox.path() / "data"; }

    std::unique_ptr<driver::Driver> Start(std::string& error) {
        driver::DriverOptions options;
        options.game.dataDir = Data().string();
        return driver::Driver::Start(options, error);
    }
    static bool ReachMenu(driver::Driver& game) {
        constexpr double kStep = 0.25;
        for (double t = 0; t < kStartGuardSeconds; t += kStep) {
            if (game.world().findScene(KTConstants::MENU_SCENE)) {
                game.wait(1);  // a moment on the menu, with its own saves
                return true;
            }
            if (game.ended()) return false;
            game.wait(kStep);
        }
        return false;
    }
    // A whole start and quit; gives the player's id.
    std::string PlayOnce() {
        std::string error;
        auto game = Start(error);
        EXPECT_TRUE(game) << error;
        if (!game) return {};
        EXPECT_TRUE(ReachMenu(*game));
        GameDirector* hub = GameDirector::Instance(game->world());
        std::string player = hub && hub->UserModel ? hub->UserModel->Id() : std::string();
        game->quit();
        return player;
    }
    // Everything beside the data folder, which the game must leave alone.
    std::vector<std::string> Beside() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(sandbox.path()))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    platform::testing::TempFolder sandbox;
};

TEST_F(DiskFaults, AFullOrReadOnlyDiskLosesNothingAndTheGameGoesOn) {
    const std::string player = PlayOnce();
    ASSERT_FALSE(player.empty());
    for (int error : {ENOSPC, EDQUOT, EROFS}) {
        SCOPED_TRACE(std::strerror(error));
        const Tree before = Files(Data());
        RefusingDiskIo refusing(error);
        platform::SetDefaultDiskIo(&refusing);
        {
            std::string why;
            auto game = Start(why);
            ASSERT_TRUE(game) << why;
            EXPECT_TRUE(ReachMenu(*game)) << "the game goes on";
            GameDirector* hub = GameDirector::Instance(game->world());
            ASSERT_TRUE(hub && hub->UserModel);
            EXPECT_EQ(hub->UserModel->Id(), player);
            game->quit();
        }
        platform::SetDefaultDiskIo(nullptr);
        EXPECT_EQ(Lost(before, Files(Data())), std::vector<std::string>{});
        EXPECT_EQ(Beside(), std::vector<std::string>{"data"});
        EXPECT_EQ(PlayOnce(), player) << "with room again, the same player";
    }
}

// The folder's files and folders made read-only, for a user who cannot write them: root writes
// through any mode, so the child gives up root first when it has it. A folder the game has played
// in goes on read-only; an empty one, where not even the lock can be made, is refused in words.
class ReadOnlyFolder : public DiskFaults {
  protected:
    static constexpr uid_t kNobody = 65534;
    static constexpr std::int64_t kReachedMenu = 1, kRefusedClearly = 2;

    void SetWritable(bool writable) {
        const bool root = ::geteuid() == 0;
        const uid_t owner = writable ? 0 : kNobody;
        std::error_code ec;
        auto set = [&](const fs::path& path, bool folder) {
            if (root) (void)::lchown(path.c_str(), owner, owner);
            fs::perms mode = folder ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_read;
            if (writable) mode |= fs::perms::owner_write;
            fs::permissions(path, mode, ec);
        };
        for (const auto& entry : fs::recursive_directory_iterator(Data())) {
            if (entry.is_symlink()) continue;
            set(entry.path(), entry.is_directory());
        }
        set(Data(), true);
        fs::create_directories(Home());
        if (root) {
            (void)::chown(Home().c_str(), owner, owner);
            // The sandbox is owner-only; the other user has to pass through it.
            fs::permissions(sandbox.path(), fs::perms::others_exec | fs::perms::group_exec,
                            fs::perm_options::add, ec);
        }
    }
    fs::path Home() const { return sandbox.path() / "home"; }

    // Starts the game as the other user; what it managed.
    testing_support::ChildEnd StartReadOnly() {
        return testing_support::RunInChild(0, 0, [&](const testing_support::ChildReport& report) {
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                return;
            const std::string home = Home().string();
            for (const char* variable :
                 {"HOME", "TMPDIR", "XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
                ::setenv(variable, home.c_str(), 1);
            std::string error;
            auto game = Start(error);
            if (!game) {
                std::fprintf(stderr, "read-only start: %s\n", error.c_str());
                if (error.find("cannot be written") != std::string::npos) report.Finished(kRefusedClearly);
                return;
            }
            if (ReachMenu(*game)) report.Finished(kReachedMenu);
            game->quit();
        });
    }
};

TEST_F(ReadOnlyFolder, IsLeftAsItWasWhileTheGameGoesOnOrSaysWhyNot) {
    for (bool played : {true, false}) {
        SCOPED_TRACE(played ? "a folder played in" : "an empty folder");
        if (played) {
            ASSERT_FALSE(PlayOnce().empty());
        }
        const Tree before = Files(Data());
        SetWritable(false);
        const auto end = StartReadOnly();
        SetWritable(true);
        EXPECT_TRUE(end.exitedWell);
        // The built-in service keeps its rows in the folder too, so it may refuse to go on.
        if (played) {
            EXPECT_NE(end.LastFinished(0), 0) << "the menu, or the reason why not";
        } else {
            EXPECT_EQ(end.LastFinished(0), kRefusedClearly);
        }
        EXPECT_EQ(Lost(before, Files(Data())), std::vector<std::string>{});
        EXPECT_TRUE(fs::is_empty(Home())) << "nothing written outside the folder";
        EXPECT_EQ(Beside(), (std::vector<std::string>{"data", "home"}));
        fs::remove_all(Data());
        fs::create_directories(Data());
    }
}

}  // namespace
