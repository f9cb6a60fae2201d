/*
 * Makes archives, unpacks them into a temporary folder and compares the resulting files, fixing
 * what ExtractZip writes, skips and refuses and what ZipWriter produces. Archives come from
 * ZipWriter itself, from the zip command, or from RawZip, which calls libzip directly to make
 * entries ZipWriter would not. Noise supplies repeatable data that hardly compresses, and runs of
 * zeros supply the opposite, for the tests of size limits. The zip and unzip programs must be
 * installed for the comparison with the standard tools.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <random>

#include "platform/DataDir.h"
#include "platform/FailingDiskIo.h"
#include "platform/RunProgram.h"
#include "platform/TempFolder.h"
#include "platform/ZipExtract.h"
#include "platform/ZipWriter.h"

namespace fs = std::filesystem;
using platform::ErrorKind;
using platform::ExtractZip;
using platform::ZipWriter;
using platform::testing::RunProgram;
using platform::testing::TempFolder;

namespace {

std::string Slurp(const fs::path& path) {
    // A file that cannot be opened reads as an empty string, so a comparison with non-empty
    // content also proves that the file is there.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Put(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    // The temporary stream is flushed and closed at the end of this statement, so the next line of
    // a test can already read the file.
    std::ofstream(path, std::ios::binary) << content;
}

std::string Noise(std::size_t size, unsigned seed) {
    // The standard fixes the output of mt19937 for a given seed, so a test can call Noise again
    // with the same arguments instead of keeping the data.
    std::mt19937 random(seed);
    std::string s(size, '\0');
    for (auto& c : s) c = static_cast<char>(random());
    return s;
}

// Every file under a folder with its content, for comparing trees.
std::map<std::string, std::string> Tree(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        // Keys are relative to the folder, so trees in different places can be compared. Empty
        // folders leave no trace in the result.
        if (e.is_regular_file()) files[e.path().lexically_relative(folder).string()] = Slurp(e.path());
    }
    return files;
}

// Builds archives with entries our own writer refuses to make, the way a hostile server would.
class RawZip {
  public:
    explicit RawZip(const fs::path& path) {
        int error = 0;
        za_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    }
    zip_int64_t Add(const std::string& name, const std::string& data) {
        // libzip does not copy the buffer and reads it when the archive is closed, so the data
        // must live until Close. A list keeps its elements in place as it grows; in a vector,
        // short strings would move along with their characters.
        keep_.push_back(data);
        auto* src = zip_source_buffer(za_, keep_.back().data(), keep_.back().size(), 0);
        return zip_file_add(za_, name.c_str(), src, ZIP_FL_OVERWRITE);
    }
    void MakeLink(zip_int64_t index) {
        // The upper 16 bits of the attributes hold the Unix mode. S_IFLNK there makes the entry a
        // symbolic link, with the entry's data as its target.
        zip_file_set_external_attributes(za_, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         (S_IFLNK | 0777u) << 16);
    }
    void SetMode(zip_int64_t index, zip_uint32_t mode) {
        zip_file_set_external_attributes(za_, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         mode << 16);
    }
    void Store(zip_int64_t index) {
        zip_set_file_compression(za_, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // libzip writes the archive on zip_close, so this must succeed before the file can be
    // unpacked.
    bool Close() { return zip_close(za_) == 0; }

  private:
    zip_t* za_ = nullptr;
    std::list<std::string> keep_;
};

// Entries of zeros, each exactly `size` bytes: each compresses to almost nothing.
std::vector<std::pair<std::string, std::string>> ManyZeroEntries(int count, std::size_t size) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({"images/" + std::to_string(i) + ".jpg", std::string(size, '\0')});
    return entries;
}

class ZipTest : public ::testing::Test {
  protected:
    TempFolder temp;
};

TEST_F(ZipTest, EntriesKeepTheirFoldersAndAreReplacedOnASecondUnpack) {
    auto zip = ZipWriter::Create(temp / "pack.zip");
    ASSERT_TRUE(zip);
    ASSERT_TRUE(zip->AddFolder("images/"));
    ASSERT_TRUE(zip->AddBytes("images/1.jpg", Noise(70000, 1)));
    ASSERT_TRUE(zip->AddBytes("images/2.jpg", "second"));
    ASSERT_TRUE(zip->Finish());

    // One file that the archive also contains and one that it does not: the first must be
    // replaced, the second left alone.
    Put(temp / "pack" / "images" / "2.jpg", "stale picture");
    Put(temp / "pack" / "newPack.jpg", "stays");
    auto report = ExtractZip(temp / "pack.zip", temp / "pack");
    ASSERT_TRUE(report) << report.message();
    // The folder entry is not counted: three entries, two files, and 70000 + 6 bytes.
    EXPECT_EQ(report->files, 2u);
    EXPECT_EQ(report->bytes, 70006u);
    EXPECT_TRUE(report->skipped.empty());
    EXPECT_EQ(Slurp(temp / "pack" / "images" / "1.jpg"), Noise(70000, 1));
    EXPECT_EQ(Slurp(temp / "pack" / "images" / "2.jpg"), "second");
    EXPECT_EQ(Slurp(temp / "pack" / "newPack.jpg"), "stays");

    Put(temp / "pack" / "images" / "1.jpg", "changed by hand");
    ASSERT_TRUE(ExtractZip(temp / "pack.zip", temp / "pack"));
    EXPECT_EQ(Slurp(temp / "pack" / "images" / "1.jpg"), Noise(70000, 1));
}

TEST_F(ZipTest, TheStandardToolsAgreeWithUs) {
    Put(temp / "src" / "images" / "1.jpg", Noise(50000, 2));
    Put(temp / "src" / "images" / "2.jpg", "two");
    Put(temp / "src" / "thumb_c" / "1.jpg", Noise(3000, 3));
    Put(temp / "src" / "Forêt é.txt", "a name that is not ASCII");

    // Theirs, read by us.
    ASSERT_EQ(
        RunProgram({"zip", "-q", "-r", (temp / "theirs.zip").string(), "."}, {.workingFolder = temp / "src"}),
        0);
    ASSERT_TRUE(ExtractZip(temp / "theirs.zip", temp / "fromTheirs"));
    // zip ran inside src on ".", so its entry names start below src and both trees have the same
    // keys.
    EXPECT_EQ(Tree(temp / "fromTheirs"), Tree(temp / "src"));

    // Ours, read by them.
    auto zip = ZipWriter::Create(temp / "ours.zip");
    ASSERT_TRUE(zip);
    ASSERT_TRUE(zip->AddTree(temp / "src"));
    ASSERT_TRUE(zip->Finish());
    // With -t unzip reads every entry and compares its checksum without writing files.
    ASSERT_EQ(RunProgram({"unzip", "-q", "-t", (temp / "ours.zip").string()}), 0);
    ASSERT_EQ(RunProgram({"unzip", "-q", (temp / "ours.zip").string(), "-d", (temp / "fromOurs").string()}),
              0);
    EXPECT_EQ(Tree(temp / "fromOurs"), Tree(temp / "src"));
    // unzip takes permissions from the archive, so an entry stored without a usable mode could
    // come out unreadable.
    EXPECT_EQ(fs::status(temp / "fromOurs" / "images" / "2.jpg").permissions() & fs::perms::owner_read,
              fs::perms::owner_read);

    // The same files make the same archive.
    auto again = ZipWriter::Create(temp / "again.zip");
    ASSERT_TRUE(again->AddTree(temp / "src"));
    ASSERT_TRUE(again->Finish());
    // Whole archives are compared, so the order of entries and their stored times must agree, not
    // just the contents.
    EXPECT_EQ(Slurp(temp / "again.zip"), Slurp(temp / "ours.zip"));
}

TEST_F(ZipTest, EntriesThatWouldLeaveTheTargetOrMakeLinksAreSkipped) {
    fs::create_directories(temp / "outside");
    fs::create_directories(temp / "pack");
    // The entries under thumb_c below have harmless names; it takes a look at the disk to see that
    // writing them would end up in outside.
    fs::create_symlink(temp / "outside", temp / "pack" / "thumb_c");  // left there by someone else
    RawZip raw(temp / "hostile.zip");
    raw.Add("../evil.txt", "x");
    raw.Add((temp / "outside" / "absolute.txt").string(), "x");
    // Begins inside the target but climbs one level more than it went down, which would end beside
    // pack.
    raw.Add("images/../../evil2.txt", "x");
    raw.MakeLink(raw.Add("images/link", (temp / "outside").string()));
    raw.Add("thumb_c/through-link.jpg", "x");
    raw.Add("thumb_c/deeper/through-link.jpg", "x");
    raw.Add("images/good.jpg", "good");
    raw.SetMode(raw.Add("images/plain.jpg", "plain"), 0600);  // no file type in the mode: a file
    ASSERT_TRUE(raw.Close());

    auto report = ExtractZip(temp / "hostile.zip", temp / "pack");
    // Bad entries are listed in skipped and do not fail the unpacking as a whole.
    ASSERT_TRUE(report) << report.message();
    EXPECT_EQ(report->files, 2u);
    // Three paths that leave the target, one link and two entries behind the existing link. The
    // two files counted above are good.jpg and plain.jpg.
    EXPECT_EQ(report->skipped.size(), 6u);
    EXPECT_EQ(Slurp(temp / "pack" / "images" / "good.jpg"), "good");
    EXPECT_EQ(Slurp(temp / "pack" / "images" / "plain.jpg"), "plain");
    // symlink_status looks at the link itself. Plain exists would follow it and miss a link whose
    // target is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp / "pack" / "images" / "link")));
    EXPECT_TRUE(fs::is_empty(temp / "outside"));
    EXPECT_FALSE(fs::exists(temp / "evil.txt"));
    EXPECT_FALSE(fs::exists(temp / "evil2.txt"));
}

TEST_F(ZipTest, SizesAreBoundedBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> entries;
        platform::ZipLimits limits;
    };
    // Each case breaks one limit. 3000 bytes exceed 2000; 800 + 800 = 1600 exceed 1500 though each
    // entry fits; three entries exceed two. In the last, 64 entries of 64 KiB are each no larger
    // than the ratio floor but make 4 MiB together, so the ratio has to be judged on the sum as
    // well.
    const Case cases[] = {
        {"a bomb: megabytes of zeros in a few kilobytes",
         {{"a.jpg", "ok"}, {"b.jpg", std::string(4 << 20, '\0')}},
         {}},
        {"one entry too large", {{"a.jpg", "ok"}, {"b.jpg", Noise(3000, 4)}}, {.maxEntryBytes = 2000}},
        {"too much in all", {{"a.jpg", Noise(800, 5)}, {"b.jpg", Noise(800, 6)}}, {.maxTotalBytes = 1500}},
        {"too many entries", {{"a.jpg", "1"}, {"b.jpg", "2"}, {"c.jpg", "3"}}, {.maxEntries = 2}},
        {"many entries each too small for the ratio test, a bomb together",
         ManyZeroEntries(64, 64 << 10),
         {.ratioFloor = 64 << 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto zip = ZipWriter::Create(temp / "big.zip");
        for (const auto& [name, data] : c.entries) ASSERT_TRUE(zip->AddBytes(name, data));
        ASSERT_TRUE(zip->Finish());
        auto report = ExtractZip(temp / "big.zip", temp / "out", {.limits = c.limits});
        ASSERT_FALSE(report);
        EXPECT_EQ(report.kind(), ErrorKind::TooLarge);
        // The a.jpg that leads the first four cases is within the limits by itself, so checking
        // sizes while unpacking would leave it behind here. is_empty throws for a missing path, so
        // the target folder must exist even after a refusal.
        EXPECT_TRUE(fs::is_empty(temp / "out"));
    }
}

TEST_F(ZipTest, DamagedArchivesAreErrors) {
    auto zip = ZipWriter::Create(temp / "good.zip");
    ASSERT_TRUE(zip->AddBytes("images/1.jpg", Noise(20000, 7)));
    ASSERT_TRUE(zip->AddBytes("images/2.jpg", Noise(20000, 8)));
    ASSERT_TRUE(zip->Finish());
    std::string good = Slurp(temp / "good.zip");

    // A zip archive keeps its directory at the end, so the first half has lost it.
    Put(temp / "truncated.zip", good.substr(0, good.size() / 2));
    Put(temp / "text.zip", "this is not an archive");
    Put(temp / "empty.zip", "");
    std::string flipped = good;
    // XOR with a value other than zero is sure to change the byte. The directory at the end stays
    // intact, so the damage comes to light when the entry's data is read, not when the archive is
    // opened.
    flipped[100] = static_cast<char>(flipped[100] ^ 0x55);  // inside the first entry's data
    Put(temp / "flipped.zip", flipped);

    for (const char* name : {"truncated.zip", "text.zip", "empty.zip", "flipped.zip"}) {
        SCOPED_TRACE(name);
        auto report = ExtractZip(temp / name, temp / "out");
        ASSERT_FALSE(report);
        EXPECT_EQ(report.kind(), ErrorKind::Corrupt) << report.message();
        // A damaged entry leaves no half file under its real name.
        EXPECT_FALSE(fs::exists(temp / "out" / "images" / "1.jpg"));
    }
    // An absent archive is told apart from an empty one, which counts as corrupt above.
    EXPECT_EQ(ExtractZip(temp / "missing.zip", temp / "out").kind(), ErrorKind::NotFound);
}

TEST_F(ZipTest, AFullDiskIsToldApart) {
    auto zip = ZipWriter::Create(temp / "pack.zip");
    ASSERT_TRUE(zip->AddBytes("images/1.jpg", Noise(100000, 9)));
    ASSERT_TRUE(zip->Finish());
    platform::testing::FailingDiskIo disk;
    // Less than the 100000 bytes of the entry, so the disk fills up partway through the file,
    // after some data has been written.
    disk.failWriteAfterBytes = 65536;
    auto report = ExtractZip(temp / "pack.zip", temp / "pack", {.io = &disk});
    ASSERT_FALSE(report);
    EXPECT_EQ(report.kind(), ErrorKind::DiskFull);
    // The folder was made but holds nothing: neither the picture nor a partly written file under
    // another name.
    EXPECT_TRUE(fs::is_empty(temp / "pack" / "images"));
}

TEST_F(ZipTest, TheWriterRefusesNamesTheExtractorWouldSkip) {
    auto zip = ZipWriter::Create(temp / "x.zip");
    for (const char* name : {"", "/abs.jpg", "../up.jpg", "a/../../up.jpg"}) {
        // The same writer takes all four names in turn, so a refusal must come back as an error
        // each time and not just once.
        EXPECT_EQ(zip->AddBytes(name, "x").kind(), ErrorKind::Refused) << name;
    }
    // The entry name is acceptable here; it is the source file that does not exist, which gives a
    // different kind of error.
    EXPECT_EQ(zip->AddFile("a.jpg", temp / "no-such-file").kind(), ErrorKind::NotFound);
}

}  // namespace
