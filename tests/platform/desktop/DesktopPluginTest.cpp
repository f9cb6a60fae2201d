// The device kit's mail and gallery on a desktop, with the mail program replaced by a stand-in on
// the search path that writes down its arguments.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/TempFolder.h"
#include "platform/desktop/DesktopPlugin.h"
#include "platform/desktop/NativeTestSupport.h"
#include "platform/desktop/PictureGallery.h"
#include "platform/desktop/Programs.h"

namespace platform::desktop {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Sets up a data folder with one picture, a gallery under home/Pictures and a stub xdg-email that
// is first on the search path. The plugin works on pointers to these members, so a test's plugin
// must end before the fixture.
class DesktopPluginTest : public ::testing::Test {
  protected:
    DesktopPluginTest()
        : dir_(DataDir::Open(folder_ / "data").value()),
          clock_(*DateTime::FromCivil(2031, 3, 5, 12)),
          gallery_(folder_ / "home/Pictures"),
          programs_((folder_ / "bin").string() + ":/usr/bin:/bin") {
        WriteStubProgram(folder_ / "bin", "xdg-email");
        EXPECT_TRUE(dir_.MakeFolders("Cats/images"));
        EXPECT_TRUE(dir_.WriteFile("Cats/images/5.jpg", picture_));
    }

    // The programs pointer decides about mail: the fixture's runs the stub, and null lets a mail
    // call succeed without starting anything. No transport is given, since these tests download
    // nothing.
    std::unique_ptr<DesktopPlugin> Plugin(Programs* programs) {
        StorageDownloadsOptions storage;
        storage.transport = nullptr;
        storage.dataDir = &dir_;
        storage.clock = &clock_;
        storage.replies = &replies_;
        return std::make_unique<DesktopPlugin>(std::move(storage), gallery_, programs);
    }

    // The wait must come first: a save posts its reply from the background, and taking too early
    // could miss it. Taking also empties the queue, so a later call sees the replies of later
    // saves alone.
    std::vector<NativeReply> Saved(DesktopPlugin& plugin) {
        plugin.WaitForSaves();
        return replies_.TakeAll();
    }

    platform::testing::TempFolder folder_;
    DataDir dir_;
    ManualClock clock_;
    PictureGallery gallery_;
    SpawnedPrograms programs_;
    NativeReplyQueue replies_;
    // The length counts 4 leading bytes and 16 characters of text. The member has its value before
    // the constructor's body runs, which writes it to the picture file.
    const std::string picture_ = std::string("\xff\xd8\xff\xe0 finished puzzle", 20);
};

TEST_F(DesktopPluginTest, MailOpensTheComposerWithThePictureAttachedAndEveryArgumentAsItIs) {
    auto plugin = Plugin(&programs_);
    // A title a shell would take apart: it must reach the program as one argument.
    const std::string title = "Tea & cake; $(touch hacked) 'x' \"y\"";
    ASSERT_TRUE(plugin->EmailImage(title, "Cats/images/5.jpg"));
    ASSERT_TRUE(programs_.WaitForAll(kPatience));
    // The picture goes in relative to the data folder and reaches the mail program as a full path,
    // since that program knows nothing of the data folder.
    EXPECT_EQ(StubArguments(folder_ / "bin", "xdg-email"),
              (std::vector<std::string>{"--utf8", "--subject", title, "--attach",
                                        (dir_.Root() / "Cats/images/5.jpg").string()}));
    // Had a shell run the title, the file would stand in the working folder or beside the stub, so
    // both places are checked.
    EXPECT_FALSE(fs::exists("hacked"));
    EXPECT_FALSE(fs::exists(folder_ / "bin/hacked"));
}

TEST_F(DesktopPluginTest, MailOfAPictureThatIsMissingOrOutsideTheFolderIsAFailedCall) {
    auto plugin = Plugin(&programs_);
    // The file really exists, so "../outside.jpg" must fail for where it lies and not for being
    // absent.
    std::ofstream(folder_ / "outside.jpg") << "not the game's";
    for (const char* path : {"Cats/images/6.jpg", "../outside.jpg", "/etc/hostname"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(plugin->EmailImage("Tessora", path));
    }
    // Waits before looking, so that a composer started by mistake would have had time to write its
    // arguments.
    ASSERT_TRUE(programs_.WaitForAll(kPatience));
    EXPECT_TRUE(StubArguments(folder_ / "bin", "xdg-email").empty()) << "the composer was started";

    // A missing mail program is a failed call too; a run that starts no programs opens nothing.
    SpawnedPrograms none((folder_ / "empty").string());
    EXPECT_EQ(Plugin(&none)->EmailImage("Tessora", "Cats/images/5.jpg").kind(), ErrorKind::NotFound);
    EXPECT_TRUE(Plugin(nullptr)->EmailImage("Tessora", "Cats/images/5.jpg"));
}

TEST_F(DesktopPluginTest, TheGallerySavesACopyAndNeverReplacesAPictureThatIsThere) {
    auto plugin = Plugin(nullptr);
    ASSERT_TRUE(plugin->AddPictureToGallery("Cats/images/5.jpg", "CatsCats_5.jpg"));
    // The same name a second time is saved beside the first, with the number set before the
    // extension: "CatsCats_5 (2).jpg".
    ASSERT_TRUE(plugin->AddPictureToGallery("Cats/images/5.jpg", "CatsCats_5.jpg"));
    const auto replies = Saved(*plugin);
    ASSERT_EQ(replies.size(), 2u);
    for (const auto& reply : replies)
        EXPECT_EQ(reply,
                  (NativeReply{std::string(kGalleryReceiver), std::string(kHandleOnImageSave), "true"}));
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(gallery_.Folder())) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    // Comparing whole maps checks names and bytes together, and would also show a leftover file in
    // the gallery.
    EXPECT_EQ(files, (std::map<std::string, std::string>{{"CatsCats_5.jpg", picture_},
                                                         {"CatsCats_5 (2).jpg", picture_}}));
    // The mask drops the special bits. What remains must be 0644: the owner may write, while the
    // group and others may read.
    EXPECT_EQ(
        fs::status(gallery_.Folder() / "CatsCats_5.jpg").permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(DesktopPluginTest, AGallerySaveThatCannotBeDoneTellsFalseAndWritesNothingAnywhere) {
    // A name, the picture to copy and the file name asked for. The first five cases have a good
    // picture and a bad file name; the last two have a good name and a picture that cannot be
    // used.
    struct Case {
        const char* name;
        std::string picture;
        std::string fileName;
    } cases[] = {
        {"a name that climbs out", "Cats/images/5.jpg", "../escaped.jpg"},
        {"a name with a folder", "Cats/images/5.jpg", "sub/escaped.jpg"},
        {"a hidden name", "Cats/images/5.jpg", ".escaped.jpg"},
        {"the folder itself", "Cats/images/5.jpg", ".."},
        {"no name", "Cats/images/5.jpg", ""},
        {"a picture that is not there", "Cats/images/6.jpg", "CatsCats_6.jpg"},
        {"a picture outside the app data folder", "../../etc/passwd", "passwd.jpg"},
    };
    auto plugin = Plugin(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The call itself succeeds even for a bad name or picture. The failure comes later, as the
        // reply "false", so a caller must not take the call's result for the outcome of the save.
        ASSERT_TRUE(plugin->AddPictureToGallery(c.picture, c.fileName));
        const auto replies = Saved(*plugin);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].argument, "false");
    }
    // From home/Pictures, "../escaped.jpg" would land in home, so that is where a stray copy would
    // be.
    EXPECT_FALSE(fs::exists(folder_ / "home/escaped.jpg"));
    std::error_code ec;
    // The gallery's folder may be absent or empty after the failures. With an error code is_empty
    // answers false for an absent folder instead of throwing, and the second half then accepts it.
    EXPECT_TRUE(fs::is_empty(gallery_.Folder(), ec) || !fs::exists(gallery_.Folder()));
}

TEST_F(DesktopPluginTest, AGalleryThatCannotBeWrittenIsADeniedPermission) {
    // A file stands where the Pictures folder would go: nobody can make it, not even root.
    std::ofstream(folder_ / "home") << "a file";
    PictureGallery blocked(folder_ / "home/Pictures");
    EXPECT_FALSE(blocked.MayWrite());
    EXPECT_EQ(blocked.State(), "removed");
    // A folder that does not exist yet but can be made counts as writable, unlike one whose parent
    // is a plain file.
    EXPECT_TRUE(PictureGallery(folder_ / "elsewhere/Pictures").MayWrite());
    EXPECT_EQ(PictureGallery(folder_ / "elsewhere/Pictures").State(), "mounted");

    StorageDownloadsOptions storage;
    storage.dataDir = &dir_;
    storage.clock = &clock_;
    storage.replies = &replies_;
    DesktopPlugin plugin(std::move(storage), blocked, nullptr);
    // A gallery that cannot be written changes nothing about the call: it is accepted, and the
    // reply carries the "false".
    ASSERT_TRUE(plugin.AddPictureToGallery("Cats/images/5.jpg", "CatsCats_5.jpg"));
    plugin.WaitForSaves();
    const auto replies = replies_.TakeAll();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].argument, "false");
}

TEST(UserPicturesFolder, IsTheDesktopsOwnRecordElseHomePictures) {
    platform::testing::TempFolder folder;
    const fs::path home = folder / "home";
    fs::create_directories(home / ".config");
    // Answers for HOME alone and calls other variables unset, so the settings of the machine that
    // runs the test cannot change the result.
    auto env = [&](const char* name) -> std::optional<std::string> {
        if (std::string_view(name) == "HOME") return home.string();
        return std::nullopt;
    };
    // The desktop's record is searched for the pictures line among others, with $HOME replaced:
    // "$HOME/Bilder" gives Bilder in the home folder. A full path is taken as it stands, and a
    // relative one falls back to Pictures in the home folder.
    struct Case {
        const char* record;  // null: no record at all
        fs::path folder;
    } cases[] = {
        {nullptr, home / "Pictures"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
        {"# written by the desktop\nXDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        // "$HOME" alone switches the folder off.
        {"XDG_PICTURES_DIR=\"$HOME\"\n", home / "Pictures"},
        {"XDG_PICTURES_DIR=\"relative/path\"\n", home / "Pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record ? c.record : "no record");
        // Removes the record of the case before, so a case without one finds none wherever it
        // stands in the list. Removing a file that is not there is no error.
        fs::remove(home / ".config/user-dirs.dirs");
        if (c.record) std::ofstream(home / ".config/user-dirs.dirs") << c.record;
        EXPECT_EQ(UserPicturesFolder(env), c.folder);
    }
}

}  // namespace
}  // namespace platform::desktop
