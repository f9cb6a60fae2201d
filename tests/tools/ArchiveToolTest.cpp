// The archive tool packs the same files into the same bytes, folders first and in name order, and
// refuses two files under one name instead of letting one silently win.
#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "support/BuildPaths.h"

namespace fs = std::filesystem;

namespace {

// Runs the built archive tool as a separate process on a small folder tree, then judges it by its
// exit status, by the bytes it wrote and by the entry names that libzip reads back. SetUp lays out
// the inputs, Pack passes them to the tool through its options, and the tests change those inputs
// between runs. Each test checks first that the tool is there, since a command that cannot start
// also ends in a status other than zero and would look like a refusal.
const fs::path kTool = testing_support::BinaryDir() / "tools/archives/tessora-zip";

class ArchiveTool : public testing::Test {
  protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests side by side.
        dir_ = fs::path(testing::TempDir()) /
               (std::string("tessora-zip-") + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        Write(dir_ / "art/a/b.png", "picture bytes");
        Write(dir_ / "art/c.txt", "some text that deflates, some text that deflates");
        Write(dir_ / "staging/Shop/x.jpg", "a shop picture");
        // The exact name list in the first test has no entry for this file, so packing it would
        // fail that test.
        Write(dir_ / "staging/.hidden", "never packed");
        // The list names c.txt before a/b.png, the reverse of the order the archive must have.
        Write(dir_ / "list", (dir_ / "art/c.txt").string() + "\n" + (dir_ / "art/a/b.png").string() + "\n");
    }
    void TearDown() override { fs::remove_all(dir_); }

    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    int Pack(const fs::path& out) const {
        const std::string command = kTool.string() + " --out " + out.string() + " --root " +
                                    (dir_ / "art").string() + " --list " + (dir_ / "list").string() +
                                    " --tree " + (dir_ / "staging").string() + " 2>/dev/null";
        return std::system(command.c_str());
    }
    static std::vector<std::string> Names(const fs::path& file) {
        std::vector<std::string> names;
        int error = 0;
        zip_t* zip = zip_open(file.c_str(), ZIP_RDONLY, &error);
        if (!zip) return names;
        for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i)
            names.push_back(zip_get_name(zip, i, 0));
        zip_discard(zip);
        return names;
    }

    fs::path dir_;
};

}  // namespace

TEST_F(ArchiveTool, SameFilesGiveTheSameBytesWhateverTheirTimes) {
    ASSERT_TRUE(fs::exists(kTool)) << kTool;
    ASSERT_EQ(Pack(dir_ / "one.zip"), 0);
    // Fifty hours are far beyond any rounding of file times, so a stored time would change the
    // bytes.
    fs::last_write_time(dir_ / "art/a/b.png", fs::file_time_type::clock::now() - std::chrono::hours(50));
    ASSERT_EQ(Pack(dir_ / "two.zip"), 0);
    EXPECT_EQ(Read(dir_ / "one.zip"), Read(dir_ / "two.zip"));
    // Names sort by byte value, so the capital S of "Shop/" comes before the small "a/".
    const std::vector<std::string> expected = {"Shop/", "Shop/x.jpg", "a/", "a/b.png", "c.txt"};
    EXPECT_EQ(Names(dir_ / "one.zip"), expected);
}

TEST_F(ArchiveTool, TwoFilesUnderOneNameStopTheBuildAndLeaveNoArchive) {
    ASSERT_TRUE(fs::exists(kTool)) << kTool;
    // In the archive this file would be a/b.png, the name that the listed art/a/b.png already
    // takes.
    Write(dir_ / "staging/a/b.png", "another picture");
    EXPECT_NE(Pack(dir_ / "out.zip"), 0);
    EXPECT_FALSE(fs::exists(dir_ / "out.zip"));
    Write(dir_ / "list", (dir_ / "art/missing.png").string() + "\n");
    // With the clash gone, the missing listed file is the one reason left to refuse.
    fs::remove(dir_ / "staging/a/b.png");
    EXPECT_NE(Pack(dir_ / "out.zip"), 0) << "a listed file that is missing";
    EXPECT_FALSE(fs::exists(dir_ / "out.zip"));
}
