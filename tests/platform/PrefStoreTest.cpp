/*
 * Runs PrefStore against a DataDir opened on a temporary folder, with disk calls routed through a
 * FailingDiskIo that can be told to fail and that counts writes. A test changes values, saves
 * directly or through Tick, then reads the file's text or loads a second PrefStore on the same
 * folder, which plays the part of a restart. Nothing sleeps: time moves forward only through the
 * instants handed to Tick.
 */
#include "platform/PrefStore.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/FailingDiskIo.h"
#include "platform/TempFolder.h"

namespace fs = std::filesystem;
using platform::DataDir;
using platform::ErrorKind;
using platform::PrefStore;
using platform::testing::FailingDiskIo;
using platform::testing::TempFolder;
using namespace std::chrono_literals;

namespace {

class PrefStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so tests can dereference dir
        // without checking it.
        auto opened = DataDir::Open(temp.path(), &disk);
        ASSERT_TRUE(opened);
        dir.emplace(std::move(*opened));
    }
    // Any failed read gives "<missing>", not just an absent file, so tests can compare the result
    // without handling errors.
    std::string FileText(const std::string& name = std::string(PrefStore::kDefaultFileName)) {
        auto text = dir->ReadText(name);
        return text ? *text : "<missing>";
    }

    // The order matters: members are destroyed from the last to the first, so dir goes before the
    // disk it was given a pointer to, and the folder is removed after both.
    TempFolder temp;
    FailingDiskIo disk;
    std::optional<DataDir> dir;
    PrefStore::Instant t0{};
};

TEST_F(PrefStoreTest, ValuesKeepTheirKindAcrossARestart) {
    {
        PrefStore prefs(*dir);
        // There is no file yet, and Load must still succeed: a first start is not an error.
        ASSERT_TRUE(prefs.Load());
        prefs.SetString("MetaSHA-1Hash", "0a1b");
        prefs.SetInt("musicState", 1);
        // Needs 41 bits, so it would not survive being stored or read as a 32-bit int.
        prefs.SetInt("big", 1ll << 40);
        prefs.SetFloat("volume", 0.75);
        prefs.SetFloat("whole", 3.0);  // a float that happens to be whole stays a float
        prefs.SetString("empty", "");
        ASSERT_TRUE(prefs.Save());
    }
    PrefStore prefs(*dir);
    ASSERT_TRUE(prefs.Load());
    EXPECT_EQ(prefs.GetString("MetaSHA-1Hash"), "0a1b");
    EXPECT_EQ(prefs.GetInt("musicState"), 1);
    EXPECT_EQ(prefs.GetInt("big"), 1ll << 40);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.75);
    EXPECT_EQ(prefs.GetFloat("whole"), 3.0);
    EXPECT_TRUE(prefs.Has("empty"));
    EXPECT_EQ(prefs.GetString("empty", "fallback"), "");
    // Another kind, or no key, reads as the fallback.
    EXPECT_EQ(prefs.GetInt("MetaSHA-1Hash", -1), -1);
    EXPECT_EQ(prefs.GetString("musicState", "none"), "none");
    // "whole" was set as a float, so GetInt gives the fallback 7 and not a converted 3.
    EXPECT_EQ(prefs.GetInt("whole", 7), 7);
    EXPECT_EQ(prefs.GetString("missing", "dflt"), "dflt");
}

TEST_F(PrefStoreTest, TheFileIsOwnerOnlyAndTheSameWhateverTheOrderOfChanges) {
    PrefStore a(*dir, "a.json"), b(*dir, "b.json");
    a.SetString("saveDate", "03/05/2031 12:00:00");
    a.SetInt("SFXState", 0);
    a.SetFloat("zoom", 1.5);
    b.SetFloat("zoom", 1.5);
    b.SetInt("SFXState", 0);
    b.SetString("saveDate", "03/05/2031 12:00:00");
    ASSERT_TRUE(a.Save());
    ASSERT_TRUE(b.Save());
    EXPECT_EQ(FileText("a.json"), FileText("b.json"));
    // An exact comparison: any bit for group or others would fail it too.
    EXPECT_EQ(fs::status(dir->Root() / "a.json").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PrefStoreTest, TickSavesOnceChangesHaveWaitedASecond) {
    PrefStore prefs(*dir);
    prefs.SetInt("activeDaysBeforeReview", 3);
    // SetInt is given no time, so the wait counts from the first Tick after the change: 999 ms
    // later is too soon, 1000 ms is due.
    prefs.Tick(t0);
    prefs.Tick(t0 + 999ms);
    EXPECT_EQ(FileText(), "<missing>");
    prefs.Tick(t0 + 1000ms);
    EXPECT_NE(FileText().find("activeDaysBeforeReview"), std::string::npos);
    EXPECT_FALSE(prefs.IsDirty());

    // Setting what is already there is no change and no write.
    prefs.SetInt("activeDaysBeforeReview", 3);
    EXPECT_FALSE(prefs.IsDirty());
    prefs.Remove("activeDaysBeforeReview");
    EXPECT_TRUE(prefs.IsDirty());
}

TEST_F(PrefStoreTest, AFailingSaveStaysDirtyAndIsRetriedAfterADelayNotEveryFrame) {
    PrefStore prefs(*dir);
    ASSERT_TRUE(prefs.Save());  // nothing changed: nothing written
    prefs.SetString("timezone", "330");
    // Zero bytes may pass, so the very first write fails.
    disk.failWriteAfterBytes = 0;
    auto saved = prefs.Save();
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.kind(), ErrorKind::DiskFull);
    EXPECT_TRUE(prefs.IsDirty());

    // Forgets the write made by the direct Save above, so that just the tries made by Tick are
    // counted.
    disk.writeCalls = 0;
    prefs.Tick(t0);
    // Multiplying before dividing gives whole milliseconds: frame 59 is 983 ms and frame 60
    // exactly 1000 ms, when the try falls due. Frame 119 is 1983 ms, less than a second after that
    // failure.
    for (int frame = 1; frame <= 60; ++frame) prefs.Tick(t0 + frame * 1000ms / 60);   // one failed try
    for (int frame = 61; frame < 120; ++frame) prefs.Tick(t0 + frame * 1000ms / 60);  // waiting again
    EXPECT_EQ(disk.writeCalls, 1);

    disk.failWriteAfterBytes.reset();
    prefs.Tick(t0 + 2000ms);
    EXPECT_FALSE(prefs.IsDirty());
    PrefStore again(*dir);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetString("timezone"), "330");
}

TEST_F(PrefStoreTest, ADamagedFileIsSetAsideAndTheGameStartsWithDefaults) {
    // The binary case gives its length because it begins with a zero byte, where a plain C string
    // would end. The last case is one byte over the size limit.
    const std::string cases[] = {
        "{\"version\": 1, \"values\": {\"musicState\": 1",  // cut short by a crash of the disk
        "[1, 2, 3]",
        "{\"version\": 1, \"values\": 7}",
        std::string("\x00\x01\x02garbage", 10),
        std::string(PrefStore::kMaxFileBytes + 1, ' '),
    };
    int n = 0;
    for (const auto& damaged : cases) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(dir->WriteFile(PrefStore::kDefaultFileName, damaged));
        PrefStore prefs(*dir);
        auto loaded = prefs.Load();
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.kind(), ErrorKind::Corrupt);
        // The cut-short case does contain musicState 1, which equals the fallback used below, so
        // it is Has that shows nothing was taken from the damaged text.
        EXPECT_FALSE(prefs.Has("musicState"));
        EXPECT_EQ(prefs.GetInt("musicState", 1), 1);
        EXPECT_FALSE(dir->FileExists(PrefStore::kDefaultFileName));
        // Each damaged file is kept for a look, none replaces an earlier one.
        std::string kept = std::string(PrefStore::kDefaultFileName) + ".damaged" +
                           (n == 0 ? std::string() : "-" + std::to_string(n + 1));
        // The folder is shared by all rounds, so the names count up: n = 0 is kept as ".damaged",
        // n = 1 as ".damaged-2", n = 4 as ".damaged-5".
        EXPECT_EQ(FileText(kept), damaged);

        // A failed Load must leave the store usable. The 0 differs from the fallback 1 below, so
        // reading it back proves it came from the file.
        prefs.SetInt("musicState", 0);
        ASSERT_TRUE(prefs.Save());
        PrefStore after(*dir);
        EXPECT_TRUE(after.Load());
        EXPECT_EQ(after.GetInt("musicState", 1), 0);
        ++n;
    }
}

TEST_F(PrefStoreTest, OneUnusableValueIsDroppedAndTheRestKept) {
    ASSERT_TRUE(
        dir->WriteFile(PrefStore::kDefaultFileName,
                       R"({"version": 1, "values": {"odd": [1], "musicState": 1, "nothing": null}})"));
    PrefStore prefs(*dir);
    // A value of an unsupported kind costs its own key, not the whole file, so Load reports
    // success here.
    ASSERT_TRUE(prefs.Load());
    EXPECT_EQ(prefs.GetInt("musicState"), 1);
    EXPECT_FALSE(prefs.Has("odd"));
    EXPECT_FALSE(prefs.Has("nothing"));
}

}  // namespace
