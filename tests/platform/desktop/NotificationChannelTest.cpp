// The channel between two starts of the game: within one process for its rules, and between the
// real game and a second `tessora --notification` that hands over its notification and exits 0.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <mutex>

#include "desktop/ChildProcess.h"
#include "platform/DataDir.h"
#include "platform/TempFolder.h"
#include "platform/desktop/NotificationChannel.h"
#include "support/BuildPaths.h"

namespace platform::desktop {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The game's side of the channel: keeps what arrives and answers whether it was accepted. The lock
// lets the channel call Take from another thread while the test reads the list, and All hands out
// a copy for the same reason.
class Received {
  public:
    bool Take(std::string data) {
        std::lock_guard lock(mutex_);
        all_.push_back(data);
        // The answer travels back to the sender: true arrives as "ok" and false as "ignored". The
        // text must not be empty, since front() needs a first character.
        return data.front() == '{';
    }
    std::vector<std::string> All() {
        std::lock_guard lock(mutex_);
        return all_;
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> all_;
};

TEST(NotificationChannel, CarriesEachNotificationToTheGameAndItsAnswerBack) {
    platform::testing::TempFolder folder;
    const fs::path socket = folder / "game.sock";
    Received received;
    auto channel = NotificationChannel::Listen(socket, [&](std::string data) { return received.Take(data); });
    ASSERT_TRUE(channel) << channel.message();

    struct stat info {};
    ASSERT_EQ(::stat(socket.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // The mask leaves the permission bits, without the file type that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "only this user may reach the channel";

    EXPECT_EQ(NotificationChannel::Send(socket, R"({"packId":"Pk7GardnFl"})", 10s).value(), "ok");
    EXPECT_EQ(NotificationChannel::Send(socket, "not json", 10s).value(), "ignored");
    // One byte over the limit, and made of '{' so that Received would accept it. The "ignored"
    // must therefore come from the channel itself, and the list below shows that the message was
    // not passed on.
    const std::string huge(NotificationChannel::kMaxMessageBytes + 1, '{');
    EXPECT_EQ(NotificationChannel::Send(socket, huge, 10s).value(), "ignored");
    EXPECT_EQ(received.All(), (std::vector<std::string>{R"({"packId":"Pk7GardnFl"})", "not json"}));

    // Resets the pointer inside the result, which ends the channel. The result object itself
    // stays.
    channel->reset();
    EXPECT_FALSE(fs::exists(socket)) << "the socket goes with the game";
    // With nobody listening, the sender gets a network error instead of an answer, which a later
    // start can tell from "ignored".
    auto nobody = NotificationChannel::Send(socket, "{}", 200ms);
    ASSERT_FALSE(nobody);
    EXPECT_EQ(nobody.kind(), ErrorKind::Network);
}

TEST(NotificationChannel, ASocketLeftByAnEndedGameIsReplacedAndAnythingElseIsLeftAlone) {
    platform::testing::TempFolder folder;
    const fs::path socket = folder / "game.sock";
    // A game that was killed leaves its socket behind, with nobody listening.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a short fixed array. snprintf stays within it and ends it with a NUL, so the
    // folder's path has to be short for the name to arrive whole.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket.c_str());
    // bind is what creates the socket's file. Closing the descriptor does not remove it, and that
    // is the state a killed game leaves.
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    ASSERT_TRUE(fs::exists(socket));

    Received received;
    auto channel = NotificationChannel::Listen(socket, [&](std::string d) { return received.Take(d); });
    ASSERT_TRUE(channel) << channel.message();
    EXPECT_EQ(NotificationChannel::Send(socket, "{}", 10s).value(), "ok");

    // Listening may replace a dead socket, but a plain file at the path must be refused with its
    // contents unchanged.
    const fs::path file = folder / "not-a-socket";
    std::ofstream(file) << "a player's file";
    auto refused = NotificationChannel::Listen(file, [&](std::string d) { return received.Take(d); });
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.kind(), ErrorKind::Refused);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a player's file");
}

TEST(NotificationChannel, IsNamedAfterItsAppDataFolderInTheUsersRuntimeFolder) {
    platform::testing::TempFolder folder;
    auto phone = DataDir::Open(folder / "phone").value();
    auto tablet = DataDir::Open(folder / "tablet").value();
    const fs::path runtime = folder / "run";
    const fs::path a = ChannelPathFor(phone, runtime.string());
    EXPECT_EQ(a.parent_path(), runtime);
    // The path depends on the data folder alone within a runtime folder. Two starts with the same
    // data folder thus find each other, and two games with different folders do not.
    EXPECT_EQ(a, ChannelPathFor(phone, runtime.string()));
    EXPECT_NE(a, ChannelPathFor(tablet, runtime.string()));
    // Without a runtime folder, or with one that is not a full path, the channel goes into the
    // data folder.
    EXPECT_EQ(ChannelPathFor(phone, std::nullopt).parent_path(), phone.Root());
    EXPECT_EQ(ChannelPathFor(phone, std::string("relative")).parent_path(), phone.Root());
}

// Waits until the file holds `text` at least `times` times; answers whether it came in time.
bool WaitForCount(const fs::path& file, const std::string& text, int times) {
    // Reads the whole file again at each poll, because the game keeps adding to its log, and
    // counts afresh. The count may go past the number asked for.
    const auto end = std::chrono::steady_clock::now() + desktoptest::kPatience;
    while (std::chrono::steady_clock::now() < end) {
        const std::string all = desktoptest::ReadFile(file);
        int found = 0;
        for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++found;
        if (found >= times) return true;
        std::this_thread::sleep_for(desktoptest::kPoll);
    }
    return false;
}

// The game's own build, next to the test binary's.
const fs::path kGame = testing_support::BinaryDir() / "tessora";

// Runs the real game as separate processes that share one temporary folder. The run folder holds
// the channel's socket, so it is made before a game starts.
class TwoStartsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test's body from running, so a game that was not
        // built shows as this message.
        ASSERT_TRUE(fs::exists(kGame)) << kGame << " is built with the tests";
        fs::create_directories(folder_ / "run");
        ::chmod((folder_ / "run").c_str(), 0700);
    }

    // The folders for settings, data and home point into the temporary folder, which keeps the
    // user's own out of the test. The offscreen and dummy drivers let the game run without a
    // display or sound device, and the debug level lets through the log lines that the test waits
    // for.
    desktoptest::ChildProcess::Options Environment(const fs::path& log) const {
        return {{{"SDL_VIDEODRIVER", "offscreen"},
                 {"SDL_AUDIODRIVER", "dummy"},
                 {"SPDLOG_LEVEL", "debug"},
                 {"XDG_RUNTIME_DIR", (folder_ / "run").string()},
                 {"XDG_CONFIG_HOME", (folder_ / "config").string()},
                 {"XDG_DATA_HOME", (folder_ / "share").string()},
                 {"HOME", (folder_ / "home").string()},
                 {"LSAN_OPTIONS",
                  "suppressions=" + (testing_support::SourceDir() / "tests" / "lsan.supp").string() +
                      ":print_suppressions=0"}},
                {},
                log};
    }

    // Both starts get the same data folder, which names the channel. With different ones the later
    // start would look for another game's socket.
    std::vector<std::string> Game(std::vector<std::string> more) const {
        std::vector<std::string> args{kGame.string(), "--data-dir", (folder_ / "data").string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    platform::testing::TempFolder folder_;
};

TEST_F(TwoStartsTest, ALaterStartHandsItsNotificationToTheRunningGameAndExitsZero) {
    const fs::path log = folder_ / "game.log";
    // The first start opens the game with a notification of its own.
    desktoptest::ChildProcess game(Game({"--notification", R"({"packId":"Pk3StillLf"})"}), Environment(log));
    ASSERT_TRUE(game.started());
    // The later start must wait for this line: before the channel listens there is nobody to take
    // its notification.
    ASSERT_TRUE(desktoptest::WaitForText(log, "notifications of later starts come through"))
        << desktoptest::ReadFile(log);
    // The game routes its notification once its first frame has run.
    ASSERT_TRUE(WaitForCount(log, "~~~HandleNotificationOpened", 1)) << desktoptest::ReadFile(log);

    const fs::path second = folder_ / "second.log";
    desktoptest::ChildProcess later(Game({"--notification", R"({"packId":"Pk7GardnFl"})"}),
                                    Environment(second));
    EXPECT_EQ(later.wait(desktoptest::kPatience), 0) << desktoptest::ReadFile(second);
    // The first line came from the game's own start and the second from the later one, hence 2.
    // The text checked next tells the two apart by their packId.
    EXPECT_TRUE(WaitForCount(log, "~~~HandleNotificationOpened", 2)) << desktoptest::ReadFile(log);
    EXPECT_NE(desktoptest::ReadFile(log).find(R"(push notification opened: {"packId":"Pk7GardnFl"})"),
              std::string::npos);

    // Malformed data is ignored with a log line; the later start still ends well.
    desktoptest::ChildProcess malformed(Game({"--notification", "{packId: oops"}), Environment(second));
    EXPECT_EQ(malformed.wait(desktoptest::kPatience), 0) << desktoptest::ReadFile(second);
    EXPECT_TRUE(desktoptest::WaitForText(log, "push notification ignored")) << desktoptest::ReadFile(log);
    EXPECT_TRUE(game.running());

    // The game must end by itself with 0 after the signal, because removing the socket is part of
    // its orderly end.
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(desktoptest::kPatience), 0) << desktoptest::ReadFile(log);
    EXPECT_TRUE(fs::is_empty(folder_ / "run")) << "the game left its socket behind";
}

}  // namespace
}  // namespace platform::desktop
