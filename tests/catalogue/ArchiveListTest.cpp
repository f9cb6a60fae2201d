/*
 * Runs the archive controller against a real file in a temporary folder and compares both its list
 * in memory and the text on disk. The fixture opens a DataDir over a disk that counts renames, so
 * a test can tell whether a change was written. Tests plant file contents behind the controller's
 * back with Write and read the result with File.
 */
#include "catalogue/ArchivedSubcategoriesController.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/FailingDiskIo.h"
#include "platform/TempFolder.h"

namespace fs = std::filesystem;
using platform::DataDir;
using platform::testing::TempFolder;

namespace {

// Counts whole-file writes: each ends in one rename.
class CountingDisk : public platform::testing::FailingDiskIo {
  public:
    int renames = 0;
    // Counts before passing the call on, so a rename that fails is counted too.
    int Rename(const char* from, const char* to) override {
        ++renames;
        return FailingDiskIo::Rename(from, to);
    }
};

class ArchiveList : public ::testing::Test {
  protected:
    void SetUp() override {
        // The DataDir gets a pointer to disk, which is declared before dir and so is destroyed
        // after it.
        auto opened = DataDir::Open(temp.path(), &disk);
        ASSERT_TRUE(opened) << opened.message();
        dir.emplace(std::move(*opened));
    }
    std::string File() const {
        // A missing file also reads as empty text here, so a test that cares must check that the
        // file exists.
        std::ifstream in(temp / "archive.data");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before the controller reads; it bypasses disk and adds no rename.
    void Write(const std::string& text) { std::ofstream(temp / "archive.data") << text; }

    TempFolder temp;
    CountingDisk disk;
    std::optional<DataDir> dir;
};

TEST_F(ArchiveList, FirstStartCreatesAnEmptyFileAndWritesOnlyOnChange) {
    ArchivedSubcategoriesController archive(*dir);
    archive.GetArchivedSubcategories();
    EXPECT_TRUE(fs::exists(temp / "archive.data"));
    EXPECT_EQ(File(), "");
    EXPECT_TRUE(archive.ArchivedSubcategories().empty());
    EXPECT_EQ(disk.renames, 0);
    EXPECT_EQ(archive.path(), (dir->Root() / "archive.data").string());

    EXPECT_TRUE(archive.AddSubcategoryToArchive("p1"));
    EXPECT_FALSE(archive.AddSubcategoryToArchive("p1"));
    EXPECT_EQ(disk.renames, 1);
    EXPECT_EQ(File(), R"({"Subcategories":[ "p1" ]})");

    // Removing a pack that is not archived rewrites the unchanged list.
    archive.RemoveSubcategoryFromArchive("p9");
    EXPECT_EQ(disk.renames, 2);
    EXPECT_EQ(File(), R"({"Subcategories":[ "p1" ]})");
}

TEST_F(ArchiveList, TheListRoundTripsThroughTheFileInOrder) {
    {
        ArchivedSubcategoriesController archive(*dir);
        archive.GetArchivedSubcategories();
        for (const char* id : {"b", "a", "c \"quoted\""}) archive.AddSubcategoryToArchive(id);
        archive.RemoveSubcategoryFromArchive("a");
    }
    ArchivedSubcategoriesController reloaded(*dir);
    reloaded.GetArchivedSubcategories();
    EXPECT_EQ(reloaded.ArchivedSubcategories(), (std::vector<std::string>{"b", "c \"quoted\""}));
    EXPECT_TRUE(reloaded.ContainsSubcategory("b"));
    EXPECT_FALSE(reloaded.ContainsSubcategory("B"));
}

TEST_F(ArchiveList, HandEditedFilesReadAsTheyStand) {
    Write(R"({"Subcategories": ["x", "y", "x"]})");
    ArchivedSubcategoriesController archive(*dir);
    archive.GetArchivedSubcategories();
    EXPECT_EQ(archive.ArchivedSubcategories(), (std::vector<std::string>{"x", "y", "x"}));
    // Duplicates read from a file stay, and one removal takes out just the first match: x, y, x
    // becomes y, x.
    archive.RemoveSubcategoryFromArchive("x");
    EXPECT_EQ(archive.ArchivedSubcategories(), (std::vector<std::string>{"y", "x"}));

    Write(R"({"Subcategories": []})");
    archive.GetArchivedSubcategories();
    EXPECT_TRUE(archive.ArchivedSubcategories().empty());
}

TEST_F(ArchiveList, ADamagedFileIsSetAsideBeforeAnythingReplacesIt) {
    // Cut-off JSON, an array at the top and an object without the expected key all count as
    // damaged.
    for (std::string damaged : {"{\"Subcategories\": [", "[\"p1\"]", "{\"Other\": []}"}) {
        // Clears the copy kept in the previous round, so the comparison below sees this round's.
        fs::remove(temp / "archive.data.damaged");
        Write(damaged);
        ArchivedSubcategoriesController archive(*dir);
        archive.GetArchivedSubcategories();
        EXPECT_TRUE(archive.ArchivedSubcategories().empty()) << damaged;
        archive.AddSubcategoryToArchive("p2");
        std::ifstream kept(temp / "archive.data.damaged");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);
        EXPECT_EQ(File(), R"({"Subcategories":[ "p2" ]})");
    }
}

TEST_F(ArchiveList, AChangeBeforeTheFirstLoadKeepsTheStoredList) {
    Write(R"({"Subcategories":[ "old" ]})");
    ArchivedSubcategoriesController archive(*dir);
    // No load came first: had the change gone onto an empty list, the save would have wiped out
    // "old".
    archive.AddSubcategoryToArchive("new");
    EXPECT_EQ(File(), R"({"Subcategories":[ "old", "new" ]})");
}

}  // namespace
