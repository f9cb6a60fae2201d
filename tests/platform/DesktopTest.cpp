/*
 * Runs the link opener and the instance lock against real files and real processes. FakeHandler
 * writes a small shell script, DesktopLinkOpener starts it in place of the desktop's program, and
 * the test reads back from a file what the script received. The lock test claims one folder twice
 * in the same process and once from a forked child, then again after the holder has gone. Each
 * test works in a temporary folder of its own, declared first so that it outlives what uses it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/HttpTestSupport.h"
#include "platform/InstanceLock.h"
#include "platform/LinkOpener.h"
#include "platform/TempFolder.h"

namespace fs = std::filesystem;
using platform::ErrorKind;
using platform::testing::PollUntil;
using platform::testing::TempFolder;

namespace {

// A file that cannot be opened reads as an empty string, not as an error.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Stands in for the desktop's handler: writes how many arguments it got and the first one.
class FakeHandler {
  public:
    explicit FakeHandler(const TempFolder& temp) : script_(temp / "handler"), output_(temp / "opened") {
        // The script writes to a .part file and then renames it, so a poller that sees the output
        // sees all of it. The temporary stream closes at the end of this statement, before the
        // script is made executable and run.
        std::ofstream(script_) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > '"
                               << (output_.string() + ".part") << "' && mv '" << (output_.string() + ".part")
                               << "' '" << output_.string() << "'\n";
        fs::permissions(script_, fs::perms::owner_all);
    }
    const fs::path& Script() const { return script_; }
    // The arguments it was run with, once it has run.
    std::string Opened() const {
        if (!PollUntil([&] { return fs::exists(output_); })) return "<never ran>";
        std::string text = Slurp(output_);
        // Removed so that the next call waits for the next run instead of reading this answer
        // again.
        fs::remove(output_);
        return text;
    }
    // Looks once, without waiting, unlike Opened.
    bool Ran() const { return fs::exists(output_); }

  private:
    fs::path script_, output_;
};

TEST(LinkOpener, TheLinkIsOneArgumentAndNeverReachesAShell) {
    TempFolder temp;
    FakeHandler handler(temp);
    platform::DesktopLinkOpener opener(handler.Script().string());
    // Spaces, line breaks, quotes, backticks and $(...) would each be split or expanded by a
    // shell.
    const std::string links[] = {
        "https://store.example/app?id=com.example&ref=a b",
        "mailto:support@example.com?subject=Tessora Feedback&body=Please don't delete following lines:\n\nOS",
        "http://x.example/$(touch " + (temp / "pwned").string() + ");touch " + (temp / "pwned").string(),
        "HTTPS://EXAMPLE.COM/`id`'\"",
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link);
        ASSERT_TRUE(opener.Open(link));
        // The leading 1 is the script's argument count: a link split at its space would give a
        // higher number.
        EXPECT_EQ(handler.Opened(), "1\n" + link);
    }
    EXPECT_FALSE(fs::exists(temp / "pwned"));
}

TEST(LinkOpener, OnlyWebAndMailLinksAreOpened) {
    TempFolder temp;
    FakeHandler handler(temp);
    platform::DesktopLinkOpener opener(handler.Script().string());
    // Besides other schemes, the list has texts a program could take for options, and allowed
    // schemes with nothing after them.
    for (const char* link :
         {"file:///etc/passwd", "javascript:alert(1)", "--help", "-x https://a.example", "ftp://a.example/",
          "mailto:", "", "smb://share/x", "/usr/bin/xterm", "http://"}) {
        auto opened = opener.Open(link);
        ASSERT_FALSE(opened) << link;
        EXPECT_EQ(opened.kind(), ErrorKind::Refused);
    }
    EXPECT_FALSE(handler.Ran());

    // A link that passes the check but has no program to open it is NotFound, which callers can
    // tell from Refused.
    platform::DesktopLinkOpener missing((temp / "no-such-program").string());
    EXPECT_EQ(missing.Open("https://a.example/").kind(), ErrorKind::NotFound);
}

TEST(InstanceLock, ASecondGameFindsTheFolderTakenAndLeavesItAlone) {
    TempFolder temp;
    auto folder = platform::DataDir::Open(temp.path());
    ASSERT_TRUE(folder);
    {
        auto first = platform::InstanceLock::Acquire(*folder);
        ASSERT_TRUE(first) << first.message();
        // Kept for comparison: a refused attempt must not truncate or rewrite the holder's file.
        std::string holder = Slurp(temp / std::string(platform::InstanceLock::kFileName));

        // The same process must be refused too, which POSIX record locks alone would not do, as
        // they belong to the process.
        auto second = platform::InstanceLock::Acquire(*folder);
        ASSERT_FALSE(second);
        EXPECT_EQ(second.kind(), ErrorKind::AlreadyRunning);
        EXPECT_NE(second.message().find("already running"), std::string::npos);
        EXPECT_EQ(Slurp(temp / std::string(platform::InstanceLock::kFileName)), holder);

        // Another process sees it taken as well.
        pid_t child = ::fork();
        // The child reports through its exit code, since a failed expectation there would not
        // reach the parent. _exit skips the destructors, so the child does not clean up the folder
        // or lock that the parent still uses.
        if (child == 0) {
            auto other = platform::InstanceLock::Acquire(*folder);
            ::_exit(!other && other.kind() == ErrorKind::AlreadyRunning ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Gone with its holder: the next start gets it.
    EXPECT_TRUE(platform::InstanceLock::Acquire(*folder));
}

}  // namespace
