/*
 * Checks a folder wrapper that keeps names inside its root and replaces files whole. The fixture
 * opens it on a temporary folder, next to an outside folder that must stay untouched, and passes
 * it a disk object whose operations can be made to fail. Results are often read back with plain
 * file calls, so that the wrapper is not its own witness. The failure tests follow one pattern:
 * write old content, break the next write, then look for the old content and for leftover
 * temporaries.
 */
#include "platform/DataDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/AtomicFile.h"
#include "platform/FailingDiskIo.h"
#include "platform/TempFolder.h"

namespace fs = std::filesystem;
using platform::DataDir;
using platform::ErrorKind;
using platform::testing::FailingDiskIo;
using platform::testing::TempFolder;

namespace {

// Goes around DataDir, so it can also read the file outside the root. A missing file gives an
// empty string.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every name actually in a folder, temporaries included.
std::vector<std::string> RawNames(const fs::path& folder) {
    // Directory iteration has no set order, so the names are sorted before they are compared.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// dir holds a pointer to disk, so disk is declared first and destroyed after it. dir is optional
// because it has no value until Open has succeeded.
class DataDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(temp / "data");
        fs::create_directories(temp / "outside");
        std::ofstream(temp / "outside" / "secret") << "keep me";
        auto opened = DataDir::Open(temp / "data", &disk);
        // A fatal failure in SetUp makes gtest skip the test body, so no test uses an empty dir.
        ASSERT_TRUE(opened) << opened.message();
        dir.emplace(std::move(*opened));
    }
    fs::path Data() const { return dir->Root(); }

    TempFolder temp;
    FailingDiskIo disk;
    std::optional<DataDir> dir;
};

TEST_F(DataDirTest, NamesThatWouldLeaveTheFolderAreRefused) {
    fs::create_directories(Data() / "sub");
    // Four kinds of link: to a folder, to a file, to a target that does not exist yet, and a
    // relative one. The last is read from its own folder, so ../../outside seen from data/sub is
    // the outside folder.
    fs::create_symlink(temp / "outside", Data() / "out");
    fs::create_symlink(temp / "outside" / "secret", Data() / "secretLink");
    fs::create_symlink(temp / "outside" / "not-yet", Data() / "dangling");
    fs::create_symlink("../../outside", Data() / "sub" / "up");

    // sub/.. would land on the root itself and is refused all the same. out/new and dangling name
    // files that do not exist, where a write through the link would create one outside.
    for (const char* name : {"/etc/passwd", "..", "../outside/secret", "sub/../../outside/secret", "sub/..",
                             "out", "out/secret", "out/new", "secretLink", "dangling", "sub/up/secret"}) {
        SCOPED_TRACE(name);
        auto resolved = dir->Resolve(name);
        ASSERT_FALSE(resolved);
        EXPECT_EQ(resolved.kind(), ErrorKind::Refused);
        EXPECT_EQ(dir->WriteFile(name, "overwritten").kind(), ErrorKind::Refused);
        EXPECT_FALSE(dir->ReadText(name));
        EXPECT_FALSE(dir->RemoveTree(name));
    }
    EXPECT_EQ(Slurp(temp / "outside" / "secret"), "keep me");
    // The content check would miss a file that was added, such as new or not-yet; the list of
    // names does not.
    EXPECT_EQ(RawNames(temp / "outside"), std::vector<std::string>{"secret"});
}

TEST_F(DataDirTest, NamesInsideResolveUnderTheRoot) {
    fs::create_directories(Data() / "a");
    fs::create_symlink(Data() / "a", Data() / "alias");  // a link that stays inside is fine
    EXPECT_EQ(*dir->Resolve(""), Data());
    // b.txt was never created: a name can be resolved before its file exists, as a first write
    // requires.
    EXPECT_EQ(*dir->Resolve("a/b.txt"), Data() / "a" / "b.txt");
    EXPECT_EQ(*dir->Resolve("./a//b.txt"), Data() / "a" / "b.txt");
    // The link is followed, so the result is the real path under a and not the one through alias.
    EXPECT_EQ(*dir->Resolve("alias/b.txt"), Data() / "a" / "b.txt");
    EXPECT_EQ(*dir->Resolve("a.b..c"), Data() / "a.b..c");  // dots inside a name are no climb
}

TEST_F(DataDirTest, WholeFilesRoundTripAndReadsAreBounded) {
    // Four bytes with a zero in the middle and one that is not valid text; the explicit length
    // keeps what follows the zero.
    std::string binary("a\0b\xff", 4);
    ASSERT_TRUE(dir->WriteFile("blob", binary));
    EXPECT_EQ(*dir->ReadText("blob"), binary);
    EXPECT_EQ(dir->ReadBytes("blob")->size(), 4u);

    ASSERT_TRUE(dir->WriteFile("big", std::string(100, 'x')));
    // The limit is inclusive: 100 bytes fail with a limit of 99 and pass with 100.
    auto bounded = dir->ReadBytes("big", 99);
    ASSERT_FALSE(bounded);
    EXPECT_EQ(bounded.kind(), ErrorKind::TooLarge);
    EXPECT_TRUE(dir->ReadBytes("big", 100));

    EXPECT_EQ(dir->ReadText("missing").kind(), ErrorKind::NotFound);
    // Opening a pipe for reading normally blocks until somebody writes to it, so a careless read
    // would hang here.
    ASSERT_EQ(::mkfifo((Data() / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(dir->ReadText("pipe").kind(), ErrorKind::Io);  // refused, not waited on
    // Writes do not make folders: the caller decides where folders come into being.
    EXPECT_EQ(dir->WriteFile("nofolder/file", "x").kind(), ErrorKind::NotFound);
    EXPECT_FALSE(fs::exists(Data() / "nofolder"));
    // The empty name means the root folder, which cannot be written as a file.
    EXPECT_FALSE(dir->WriteFile("", "x"));
}

TEST_F(DataDirTest, AFailedWriteLeavesTheOldContentAndNoTemporary) {
    // arm sets one fault on a fresh disk, error is the errno it reports, and kind is what
    // WriteFile should make of it: ENOSPC and EDQUOT both count as DiskFull.
    struct Case {
        const char* what;
        void (*arm)(FailingDiskIo&);
        int error;
        ErrorKind kind;
    };
    const Case cases[] = {
        {"disk full half way", [](FailingDiskIo& d) { d.failWriteAfterBytes = 3; }, ENOSPC,
         ErrorKind::DiskFull},
        {"quota used up", [](FailingDiskIo& d) { d.failWriteAfterBytes = 0; }, EDQUOT, ErrorKind::DiskFull},
        {"device error at the flush", [](FailingDiskIo& d) { d.failFsync = true; }, EIO, ErrorKind::Io},
        {"the rename refused", [](FailingDiskIo& d) { d.failRename = true; }, EACCES, ErrorKind::Io},
    };
    ASSERT_TRUE(dir->WriteFile("puzzleStates", "old content"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigning a new value clears the last fault but keeps the object in place, so the
        // pointer held by dir stays valid. It has to come before error and arm, which it would
        // wipe.
        disk = FailingDiskIo();
        disk.error = c.error;
        c.arm(disk);
        auto written = dir->WriteFile("puzzleStates", "new content, longer than the old");
        ASSERT_FALSE(written);
        EXPECT_EQ(written.kind(), c.kind);
        EXPECT_EQ(Slurp(Data() / "puzzleStates"), "old content");
        EXPECT_EQ(RawNames(Data()), std::vector<std::string>{"puzzleStates"});
    }
    // With the fault gone the same DataDir writes again, so the failed attempts left nothing in
    // the way.
    disk = FailingDiskIo();
    ASSERT_TRUE(dir->WriteFile("puzzleStates", "new content"));
    EXPECT_EQ(Slurp(Data() / "puzzleStates"), "new content");
}

// A disk that kills the process in the middle of writing the new content.
class KillingDiskIo : public platform::DiskIo {
  public:
    // Half of the data really reaches the file; of 26 bytes, 13 would. Then _exit ends the process
    // with no destructor or cleanup code run, much as a kill would.
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        platform::DiskIo::Write(fd, data, size / 2);
        ::_exit(9);
    }
};

TEST_F(DataDirTest, AKillDuringAWriteLeavesTheOldContent) {
    ASSERT_TRUE(dir->WriteFile("snapshot", "old board"));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child opens the folder again with its own disk object, since the one in the fixture
        // would let the write finish.
        KillingDiskIo killer;
        auto dying = DataDir::Open(Data(), &killer);
        if (dying) (void)dying->WriteFile("snapshot", "new board that never lands");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 9 shows that the child died inside Write. A 0 would mean that the folder did not open or
    // that the write returned, and the checks below would prove nothing.
    ASSERT_EQ(WEXITSTATUS(status), 9);

    EXPECT_EQ(*dir->ReadText("snapshot"), "old board");
    // The half-written temporary is there on disk, hidden from listings, and swept at start.
    EXPECT_EQ(RawNames(Data()).size(), 2u);
    // Two names are on disk but one is listed. The sweep then removes exactly the other.
    EXPECT_EQ(dir->List("")->size(), 1u);
    EXPECT_EQ(dir->SweepTemporaries(), 1u);
    EXPECT_EQ(RawNames(Data()), std::vector<std::string>{"snapshot"});
}

TEST_F(DataDirTest, ModesAreExactWhateverTheUmask) {
    // A umask of 0 takes no bits away, so a mode asked for too widely would show. It applies to
    // the whole process and is put back before the checks.
    mode_t old = ::umask(0);
    ASSERT_TRUE(dir->WriteFile("private", "p", DataDir::kOwnerOnly));
    ASSERT_TRUE(dir->WriteFile("shared", "s"));
    ::umask(old);
    EXPECT_EQ(fs::status(Data() / "private").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(Data() / "shared").permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                               fs::perms::group_read |
                                                               fs::perms::others_read);
}

TEST_F(DataDirTest, FoldersAndFilesComeAndGo) {
    ASSERT_TRUE(dir->EnsureFile("puzzleStates"));
    EXPECT_EQ(*dir->ReadText("puzzleStates"), "");
    ASSERT_TRUE(dir->WriteFile("puzzleStates", "kept"));
    // EnsureFile creates an empty file when there is none and leaves an existing one as it is.
    ASSERT_TRUE(dir->EnsureFile("puzzleStates"));
    EXPECT_EQ(*dir->ReadText("puzzleStates"), "kept");

    ASSERT_TRUE(dir->MakeFolders("forest/images"));
    ASSERT_TRUE(dir->WriteFile("forest/images/1.jpg", "jpg"));
    ASSERT_TRUE(dir->WriteFile("forest/newPack.jpg", "new"));
    EXPECT_TRUE(dir->FolderExists("forest/images"));
    EXPECT_FALSE(dir->FileExists("forest/images"));
    EXPECT_TRUE(dir->FileExists("forest/newPack.jpg"));
    // A refused name simply counts as no such file, although secret does exist there.
    EXPECT_FALSE(dir->FileExists("../outside/secret"));

    auto listed = dir->List("forest");
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 2u);
    // The checks go by position, so they rely on the listing giving images before newPack.jpg.
    EXPECT_EQ((*listed)[0].name, "images");
    EXPECT_EQ((*listed)[0].kind, platform::EntryKind::Folder);
    EXPECT_EQ((*listed)[1].name, "newPack.jpg");
    EXPECT_EQ((*listed)[1].size, 3u);

    ASSERT_TRUE(dir->Move("forest/newPack.jpg", "forest/images/cover.jpg"));
    EXPECT_EQ(*dir->ReadText("forest/images/cover.jpg"), "new");
    EXPECT_FALSE(dir->Remove("forest/images"));  // not empty
    // True means that something was removed, false that there was nothing to remove; neither is an
    // error.
    EXPECT_EQ(*dir->Remove("forest/images/cover.jpg"), true);
    EXPECT_EQ(*dir->Remove("forest/images/cover.jpg"), false);

    // A link inside a removed folder goes, what it points at stays.
    fs::create_symlink(temp / "outside", Data() / "forest" / "images" / "link");
    // cover.jpg was removed above and newPack.jpg had been moved to that name, so neither is in
    // the count.
    EXPECT_EQ(*dir->RemoveTree("forest"), 4u);  // forest, images, 1.jpg, link
    EXPECT_FALSE(dir->FolderExists("forest"));
    EXPECT_EQ(Slurp(temp / "outside" / "secret"), "keep me");
    // The root itself cannot be removed, while a missing folder is a success that removed nothing.
    EXPECT_EQ(dir->RemoveTree("").kind(), ErrorKind::Refused);
    EXPECT_EQ(*dir->RemoveTree("never-there"), 0u);
}

}  // namespace
