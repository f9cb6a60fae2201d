// The hashed copies of the configuration and the catalogue: a copy serves only when it is the
// text last stored, and a refused save changes nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "core/KTHashedTextCache.h"
#include "platform/TempFolder.h"

namespace {

class HashedTextCache : public ::testing::Test {
  protected:
    void SetUp() override {
        dir.emplace(platform::DataDir::Open(temp.path()).value());
        prefs.emplace(*dir);
    }
    // Each call builds a new cache object over the same folder and preferences. What one object
    // saved can be read by another, because the text lives in the file and its hash in the
    // preferences.
    KTHashedTextCache Cache(const KTHashedTextCache::Names& names = KTHashedTextCache::kConfigurations) {
        return KTHashedTextCache(*dir, *prefs, names);
    }
    // Declared before dir and prefs, so it is destroyed after them and the folder outlives what
    // was opened on it.
    platform::testing::TempFolder temp;
    std::optional<platform::DataDir> dir;
    std::optional<platform::PrefStore> prefs;
};

TEST_F(HashedTextCache, AStoredTextServesUntilTheFileChanges) {
    auto cache = Cache();
    EXPECT_FALSE(cache.Read());
    ASSERT_TRUE(cache.Save("abc"));
    EXPECT_EQ(*cache.Read(), "abc");
    EXPECT_EQ(prefs->GetString("ConfigSHA-1Hash").size(), 40u);

    // The file is rewritten behind the cache's back with a text of the same length, so only the
    // hash can tell the difference.
    std::ofstream(temp.path() / "configurations.txt") << "abd";
    EXPECT_FALSE(cache.Read());

    // The two caches keep apart.
    auto meta = Cache(KTHashedTextCache::kMetaData);
    ASSERT_TRUE(meta.Save("{\"Categories\":[]}"));
    EXPECT_EQ(*meta.Read(), "{\"Categories\":[]}");
    EXPECT_NE(prefs->GetString("MetaSHA-1Hash"), prefs->GetString("ConfigSHA-1Hash"));
}

TEST_F(HashedTextCache, SavingEmptyTextChangesNeitherTheFileNorTheHash) {
    auto cache = Cache(KTHashedTextCache::kMetaData);
    ASSERT_TRUE(cache.Save("a good catalogue"));
    std::string hash = prefs->GetString("MetaSHA-1Hash");
    EXPECT_FALSE(cache.Save(""));
    EXPECT_EQ(prefs->GetString("MetaSHA-1Hash"), hash);
    EXPECT_EQ(*cache.Read(), "a good catalogue");
}

TEST_F(HashedTextCache, ACopyWithoutItsHashIsNoCopy) {
    std::ofstream(temp.path() / "configurations.txt") << "{\"storeVersion\":\"3\"}";
    EXPECT_FALSE(Cache().Read());
    // The hash is salted: the plain SHA-1 of the text does not pass.
    prefs->SetString("ConfigSHA-1Hash", "6f3d1ac8d0f3b4c2a1e7a8d9c6b5a4f3e2d1c0b9");
    EXPECT_FALSE(Cache().Read());
    // A file and a hash written by hand pass as a stored copy once the hash comes from
    // Utility::SHA1_Sum: Read compares against that function's result for the file's text.
    prefs->SetString("ConfigSHA-1Hash", Utility::SHA1_Sum("{\"storeVersion\":\"3\"}"));
    EXPECT_TRUE(Cache().Read());
}

TEST_F(HashedTextCache, TheHashIsFortyLowerCaseHexDigitsAndSalted) {
    // The empty text and one with bytes above 0x7F are included, since a hash must have its full
    // length for them too.
    for (std::string_view text : {"", "a", "abc", "\xC3\xA9t\xC3\xA9"}) {
        std::string hash = Utility::SHA1_Sum(text);
        EXPECT_EQ(hash.size(), 40u);
        EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    // This digest is the standard SHA-1 test value for "abc", so an unsalted hash would fail here.
    EXPECT_NE(Utility::SHA1_Sum("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_NE(Utility::SHA1_Sum("abc"), Utility::SHA1_Sum("abd"));
}

}  // namespace
