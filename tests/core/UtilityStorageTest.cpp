// The app data folder's routines: where files come into being, refused names, saved state,
// pictures, archives and removal.
#include <gtest/gtest.h>

#include <fstream>

#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/UtilityStorage.h"
#include "engine/render/Texture.h"
#include "platform/Json.h"
#include "platform/TempFolder.h"
#include "platform/ZipWriter.h"

namespace {

using platform::DataDir;

// Each test gets its own temporary folder with a DataDir opened on it. The helpers go to the disk
// through the standard library, so what a test prepares and checks does not depend on the routines
// it tests.
class UtilityStorage : public ::testing::Test {
  protected:
    void SetUp() override { dir.emplace(DataDir::Open(temp.path()).value()); }

    // Makes the parent folders and replaces earlier content. The stream is a temporary, so the
    // file is closed and complete when this returns.
    void Put(const std::string& name, std::string_view text) {
        std::filesystem::create_directories((temp.path() / name).parent_path());
        std::ofstream(temp.path() / name, std::ios::binary) << text;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(temp.path() / name); }
    // A missing file reads as "", just like an empty one; where the difference matters, ask Exists
    // as well.
    std::string Read(const std::string& name) const {
        std::ifstream in(temp.path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The pack's name is also the name of its folder in the data folder, which is why tests choose
    // it to match what they Put.
    static KTDataModel::KTSubCategoryModel Pack(const std::string& folder, const std::string& id = "p1") {
        return KTDataModel::KTSubCategoryModel(platform::Json{{"objectId", id}, {"subCatname", folder}},
                                               "c1");
    }

    // Declared before dir, so it is destroyed after it and the folder outlasts the DataDir opened
    // on it.
    platform::testing::TempFolder temp;
    std::optional<DataDir> dir;
};

TEST_F(UtilityStorage, LookingUpAFileMakesItEmptyOnceAndAFolderWithItsParents) {
    auto path = Utility::GetDocumentPath(*dir, "puzzleStates");
    ASSERT_TRUE(path);
    EXPECT_TRUE(Exists("puzzleStates"));
    Put("puzzleStates", "kept");
    // Called for its effect alone: a second lookup must not empty a file that already has content.
    Utility::GetDocumentPath(*dir, "puzzleStates");
    EXPECT_EQ(Read("puzzleStates"), "kept");

    EXPECT_EQ(*Utility::GetDocumentPath(*dir, ""), dir->Root());
    // One entry, puzzleStates: looking up the empty name gave the root and made no file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);

    ASSERT_TRUE(Utility::GetDirPathInDocument(*dir, "Shop/deep/down"));
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "Shop/deep/down"));
    // The file lookup makes no folders.
    EXPECT_FALSE(Utility::GetDocumentPath(*dir, "missing/file"));
}

TEST_F(UtilityStorage, NamesThatLeaveTheFolderAreRefusedAndTouchNothing) {
    platform::testing::TempFolder outside;
    std::ofstream(outside.path() / "victim") << "precious";
    // Climbs out of the data folder and into the neighbouring one, which reaches the real victim
    // when both temporary folders share a parent. The other two names are an absolute path and one
    // that climbs only after entering a folder.
    std::string climbing = "../" + outside.path().filename().string() + "/victim";
    for (const std::string& name :
         {climbing, (outside.path() / "victim").string(), std::string("a/../../x")}) {
        EXPECT_FALSE(Utility::GetDocumentPath(*dir, name)) << name;
        EXPECT_FALSE(Utility::SaveCurrentPuzzleLocally(*dir, name, "overwritten")) << name;
        EXPECT_FALSE(Utility::IsFileExistInDocumentDirectory(*dir, name)) << name;
        auto picture = Utility::RetriveImageTexture(*dir, name);
        EXPECT_TRUE(Utility::IsPlaceholder(*picture)) << name;
        // This call returns nothing, so only the victim's content, read after the loop, shows
        // whether it removed anything.
        Utility::RemoveSubCatImagesAndThumbC(*dir, name);
        EXPECT_FALSE(Utility::IsDownloaded(*dir, Pack(name))) << name;
    }
    std::ifstream in(outside.path() / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
}

TEST_F(UtilityStorage, EmptySavedStateIsRefusedAndTheOldStateStays) {
    // The refused save still leaves an empty file under that name, so a file's existence does not
    // mean there is a state. Loading the empty file gives nothing.
    EXPECT_FALSE(Utility::SaveCurrentPuzzleLocally(*dir, "Forest_3_42_rt", ""));
    EXPECT_TRUE(Exists("Forest_3_42_rt"));
    EXPECT_FALSE(Utility::LoadCurrentPuzzleLocally(*dir, "Forest_3_42_rt"));

    ASSERT_TRUE(Utility::SaveCurrentPuzzleLocally(*dir, "Forest_3_42_rt", "{\"board\":\"1\"}"));
    // With a good state in place, the refusal must come before the file is opened for writing, or
    // the old state would be cut to nothing.
    EXPECT_FALSE(Utility::SaveCurrentPuzzleLocally(*dir, "Forest_3_42_rt", ""));
    EXPECT_EQ(*Utility::LoadCurrentPuzzleLocally(*dir, "Forest_3_42_rt"), "{\"board\":\"1\"}");

    EXPECT_FALSE(Utility::LoadPuzzleStatesLocally(*dir));
    ASSERT_TRUE(Utility::SavePuzzleStatesLocally(*dir, platform::Json{{"puzzles", platform::Json::array()}}));
    EXPECT_FALSE(Utility::SavePuzzleStatesLocally(*dir, platform::Json()));
    // Compares the exact text, including the two blanks the writer puts inside an empty array. It
    // also shows that the refused save of an empty Json did not touch the file.
    EXPECT_EQ(*Utility::LoadPuzzleStatesLocally(*dir), "{\"puzzles\":[  ]}");
}

TEST_F(UtilityStorage, AMissingEmptyOrDamagedPictureIsThePlaceholderAndLeavesNothingBehind) {
    Put("Shop/empty.jpg", "");
    // Begins with the two bytes that open a JPEG, so a look at the start of the file is not enough
    // to reject it; the decoding has to fail.
    Put("Shop/damaged.jpg", "\xFF\xD8 not really a picture");
    for (const char* name :
         {"Shop/missing.jpg", "NoFolder/missing.jpg", "Shop/empty.jpg", "Shop/damaged.jpg"}) {
        // The three loaders share one signature, so every bad name goes through each of them. A
        // caller gets a picture it can draw, not a null pointer.
        for (auto load : {&Utility::RetriveImageTexture, &Utility::RetriveReadableTexture,
                          &Utility::RetriveImageTextureHQ}) {
            engine::TexturePtr picture = load(*dir, name);
            ASSERT_TRUE(picture) << name;
            EXPECT_TRUE(Utility::IsPlaceholder(*picture)) << name;
        }
    }
    // Nothing made on the way: a missing picture stays missing and is fetched again later.
    EXPECT_FALSE(Exists("Shop/missing.jpg"));
    EXPECT_FALSE(Exists("NoFolder"));
    // An empty file is no picture on the device.
    EXPECT_FALSE(Utility::IsFileExistInDocumentDirectory(*dir, "Shop/empty.jpg"));
    EXPECT_FALSE(Utility::IsFileExistAtPath(*dir, "Shop", "empty.jpg"));
    // The existence check looks at the size, not at the content: a damaged picture counts as
    // present even though loading it gives the placeholder.
    EXPECT_TRUE(Utility::IsFileExistAtPath(*dir, "Shop", "damaged.jpg"));
}

TEST_F(UtilityStorage, PicturesGoBackAndForthAsJpgAndPng) {
    auto picture = engine::Texture::Create(40, 30, engine::Color{200, 40, 40, 255});
    ASSERT_TRUE(Utility::SaveTexture(*dir, *picture, "Promotion/new", "forest.jpg"));
    auto jpg = Utility::RetriveImageTexture(*dir, "Promotion/new/forest.jpg");
    EXPECT_EQ(jpg->width(), 40);
    // JPG loses some colour, so the red value is compared with a margin of 12, at a point away
    // from the edges.
    EXPECT_NEAR(jpg->pixel(20, 15).r, 200, 12);

    // Without a separate file name the picture goes to a single file in the root, its slashes
    // turned into underscores. That file holds PNG data although its name ends in .jpg, so the
    // pixels below match exactly.
    ASSERT_TRUE(Utility::SaveTexture(*dir, *picture, "Forest/images/3.jpg"));
    EXPECT_EQ(Utility::GetTempImageNameFromImagePath("Forest/images/3.jpg"), "temp_Forest_images_3.jpg");
    auto png = Utility::RetriveReadableTexture(*dir, "temp_Forest_images_3.jpg");
    EXPECT_EQ(png->pixel(5, 5), (engine::Color{200, 40, 40, 255}));
    EXPECT_FALSE(Utility::GetByteArrayFromPngFile(*dir, "temp_Forest_images_3.jpg").empty());
}

TEST_F(UtilityStorage, UnpackingKeepsFoldersAndReplacesFiles) {
    platform::testing::TempFolder work;
    auto archive = work.path() / "pack.zip";
    {
        // The writer lives only in this block, so it is gone before the archive is opened for
        // reading.
        auto zip = platform::ZipWriter::Create(archive);
        ASSERT_TRUE(zip);
        ASSERT_TRUE(zip->AddFolder("images/"));
        ASSERT_TRUE(zip->AddBytes("images/1.jpg", "one"));
        ASSERT_TRUE(zip->AddBytes("images/2.jpg", "two"));
        ASSERT_TRUE(zip->Finish());
    }
    // The target folder does not exist yet; unpacking makes it, along with the folders named in
    // the archive.
    ASSERT_TRUE(Utility::ExtractZipFile(archive, "", temp.path() / "Forest"));
    EXPECT_EQ(Read("Forest/images/1.jpg"), "one");
    EXPECT_EQ(Read("Forest/images/2.jpg"), "two");

    Put("Forest/images/1.jpg", "changed");
    ASSERT_TRUE(Utility::ExtractZipFile(archive, "", temp.path() / "Forest"));
    EXPECT_EQ(Read("Forest/images/1.jpg"), "one");

    // Starts with the letters of a zip file but holds no archive, so the call must report failure.
    std::ofstream(work.path() / "broken.zip") << "PK not a zip";
    EXPECT_FALSE(Utility::ExtractZipFile(work.path() / "broken.zip", "", temp.path() / "Forest"));
}

TEST_F(UtilityStorage, RemovalTakesOnlyWhatItNames) {
    Put("Forest/images/1.jpg", "x");
    Put("Forest/thumb_c/1.jpg", "x");
    Put("Forest/thumb_s/0.jpg", "x");
    Put("Forest/newPack.jpg", "x");
    Put("Shop/a.jpg", "x");
    Put("Shop/sub/b.jpg", "x");
    Put("Puzzle of the Day_5_42_rt", "x");
    Put("Premium Pack_2_72_st", "x");
    Put("Forest_3_42_rt", "x");

    EXPECT_TRUE(Utility::IsDownloaded(*dir, Pack("Forest")));
    // Takes the two folders that IsDownloaded looks for, so the pack counts as not downloaded
    // afterwards. The small thumbnails and the pack's cover stay.
    Utility::RemoveSubCatImagesAndThumbC(*dir, "Forest");
    EXPECT_FALSE(Exists("Forest/images"));
    EXPECT_FALSE(Exists("Forest/thumb_c"));
    EXPECT_TRUE(Exists("Forest/thumb_s/0.jpg"));
    EXPECT_TRUE(Exists("Forest/newPack.jpg"));
    EXPECT_FALSE(Utility::IsDownloaded(*dir, Pack("Forest")));
    Utility::RemoveSubCatImagesAndThumbC(*dir, "Forest");  // nothing left to remove: no harm

    // Only files lying directly in the folder go; the subfolder and its content stay.
    Utility::RemoveAllFileInDirectory(*dir, "Shop");
    EXPECT_FALSE(Exists("Shop/a.jpg"));
    EXPECT_TRUE(Exists("Shop/sub/b.jpg"));

    // An ordinary pack's name removes nothing here, so its saved state survives, while the two
    // names below do lose their files.
    Utility::RemoveAllFileWithPrefix(*dir, "Forest");
    EXPECT_TRUE(Exists("Forest_3_42_rt"));
    Utility::RemoveAllFileWithPrefix(*dir, "Puzzle of the Day");
    Utility::RemoveAllFileWithPrefix(*dir, "Premium Pack");
    EXPECT_FALSE(Exists("Puzzle of the Day_5_42_rt"));
    EXPECT_FALSE(Exists("Premium Pack_2_72_st"));
}

TEST_F(UtilityStorage, APackIsDownloadedWithBothFoldersAndPurchasedWhenListed) {
    EXPECT_FALSE(Utility::IsDownloaded(*dir, Pack("Never Seen")));
    // Asking whether a pack is downloaded makes its folder as a side effect, so the folder's
    // existence proves nothing about the pack.
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "Never Seen"));
    Put("Half/thumb_c/1.jpg", "x");
    EXPECT_FALSE(Utility::IsDownloaded(*dir, Pack("Half")));

    // The name and the id differ on purpose: the folder on disk goes by the name, the purchase by
    // the id.
    auto pack = Pack("Forest", "forestId");
    EXPECT_FALSE(Utility::IsPurchased(nullptr, pack));
    KTDataModel::KTUserModel player;
    EXPECT_FALSE(Utility::IsPurchased(&player, pack));
    // Being listed is what counts as purchased; the false passed here does not make the pack
    // unpurchased.
    player.UserStateModel().SetPurchaseItemInState("forestId", false);
    EXPECT_TRUE(Utility::IsPurchased(&player, pack));
    EXPECT_FALSE(Utility::IsPurchasedAndDownloaded(*dir, &player, pack));
    Put("Forest/images/1.jpg", "x");
    Put("Forest/thumb_c/1.jpg", "x");
    EXPECT_TRUE(Utility::IsPurchasedAndDownloaded(*dir, &player, pack));
}

// What a kill during an unpack can leave in a pack folder, and what the next start makes of it:
// the earlier copy back whole, or the new copy once it was wholly in place.
TEST_F(UtilityStorage, AnUnpackCutShortGivesThePackBackAsItWas) {
    // The files in the pack folder at the moment of the kill, and the text that 1.jpg must hold in
    // each of the two folders after recovery.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> left;
        std::string images, thumbs;  // "" for a folder that is not there
    };
    // The new copy waits in .unpack, and the old pictures move to earlier-images there before the
    // new ones take their place. While .unpack exists, recovery puts the old pictures back: in the
    // third case "images" holds "new" but ends as "old". Once the folder is called
    // .unpack-finished the new copy stands and only leftovers are cleared. A first install has no
    // earlier copy, so its new pictures stay without thumbnails.
    const std::vector<Case> cases = {
        {"killed while extracting aside",
         {{"images/1.jpg", "old"}, {"thumb_c/1.jpg", "old"}, {".unpack/images/1.jpg", "new"}},
         "old",
         "old"},
        {"killed between the two moves of the pictures",
         {{"thumb_c/1.jpg", "old"},
          {".unpack/earlier-images/1.jpg", "old"},
          {".unpack/images/1.jpg", "new"},
          {".unpack/thumb_c/1.jpg", "new"}},
         "old",
         "old"},
        {"killed after the pictures moved",
         {{"images/1.jpg", "new"},
          {"thumb_c/1.jpg", "old"},
          {".unpack/earlier-images/1.jpg", "old"},
          {".unpack/thumb_c/1.jpg", "new"}},
         "old",
         "old"},
        {"a first install killed after the pictures moved",
         {{"images/1.jpg", "new"}, {".unpack/thumb_c/1.jpg", "new"}},
         "new",
         ""},
        {"killed while clearing up",
         {{"images/1.jpg", "new"},
          {"thumb_c/1.jpg", "new"},
          {".unpack-finished/earlier-images/1.jpg", "old"}},
         "new",
         "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leftovers of the case before would change what recovery finds, so each case starts
        // without the folder.
        std::filesystem::remove_all(temp.path() / "Birds");
        for (const auto& [name, text] : c.left) Put("Birds/" + name, text);
        // The result counts the pack folders that needed recovery.
        EXPECT_EQ(Utility::RecoverUnfinishedUnpacks(*dir), 1u);
        EXPECT_EQ(Read("Birds/images/1.jpg"), c.images);
        EXPECT_EQ(Read("Birds/thumb_c/1.jpg"), c.thumbs);
        EXPECT_FALSE(Exists("Birds/.unpack"));
        EXPECT_FALSE(Exists("Birds/.unpack-finished"));
        // The half-finished first install must not pass as downloaded, since its thumbnails are
        // missing.
        EXPECT_EQ(Utility::IsDownloaded(*dir, Pack("Birds")), !c.images.empty() && !c.thumbs.empty());
        EXPECT_EQ(Utility::RecoverUnfinishedUnpacks(*dir), 0u) << "nothing is left for a second look";
    }
}

TEST_F(UtilityStorage, TextsTravelAsLittleEndianUtf16) {
    EXPECT_EQ(Utility::GetBytes("abc"), (platform::Bytes{0x61, 0, 0x62, 0, 0x63, 0}));
    EXPECT_EQ(*Utility::GetString({0x61, 0, 0x62, 0, 0x63, 0}), "abc");
    // Each unit takes two bytes, so an odd number of them cannot be a text and is refused rather
    // than shortened.
    EXPECT_FALSE(Utility::GetString({0x61, 0, 0x62}));

    ASSERT_TRUE(Utility::SaveMeta(*dir, "{\"Categories\":[]}"));
    // The plain copy is stored one byte per letter, not in the two-byte form above. The compressed
    // copy beside it is checked by size alone.
    EXPECT_EQ(Read("metaServer.txt"), "{\"Categories\":[]}");
    EXPECT_GT(Read("metaServer.lzma").size(), 13u);
}

}  // namespace
