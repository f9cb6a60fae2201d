// Reading the two tag sheets and cleaning their tags, without a backend.
#include <gtest/gtest.h>

#include <fstream>

#include "devtools/PostImageTagsToParse.h"
#include "devtools/PostSubcategoryTagsToParse.h"
#include "devtools/TagText.h"
#include "devtools/TagUploader.h"
#include "platform/TempFolder.h"

namespace {

using devtools::PostImageTagsToParse;
using devtools::PostSubcategoryTagsToParse;
using platform::Json;

// Trimming covers more than ASCII blanks: the no-break space U+00A0 and the ideographic space
// U+3000 go too. Hyphens and letters without accents stay as they are, and a tag of blanks becomes
// an empty string.
TEST(TagSheets, TagsAreTrimmedAndLoseTheirAccents) {
    struct Case {
        const char* raw;
        const char* clean;
    };
    for (Case c : {Case{" Café ", "Cafe"}, Case{"\tNaïve\n", "Naive"}, Case{"Ångström", "Angstrom"},
                   Case{"Crème brûlée", "Creme brulee"}, Case{"\u00a0Forêt\u3000", "Foret"}, Case{"   ", ""},
                   Case{"snow-capped", "snow-capped"}, Case{"東京", "東京"}})
        EXPECT_EQ(devtools::CleanTag(c.raw), c.clean) << c.raw;
    // RemoveDiacritics does not trim: " é " keeps its blanks, where CleanTag takes them off.
    EXPECT_EQ(PostImageTagsToParse::RemoveDiacritics("éte"), "ete");
    EXPECT_EQ(PostSubcategoryTagsToParse::RemoveDiacritics(" é "), " e ");
}

// Of the six entries under PkOne, the one with an empty id and the one with no id are dropped. The
// four left are "1", "1", "2" and "3": a repeated number stays in the list, and GetTags answers
// with its first entry. The id 3 written as a number is found as "3".
TEST(TagSheets, TheImageSheetKeepsEntriesThatNameAPictureAndTheFirstEntryCounts) {
    const Json sheet = Json::parse(R"({
        "PkOne": [{"Unique ID": "1", "Tags": [" Café ", "Sea"]}, {"Unique ID": "1", "Tags": ["later"]},
                  {"Unique ID": "", "Tags": ["nobody"]}, {"Tags": ["nobody either"]},
                  {"Unique ID": "2"}, {"Unique ID": 3, "Tags": []}],
        "PkTwo": []
    })");
    auto dictionary = PostImageTagsToParse::ReadSheet(sheet);
    ASSERT_EQ(dictionary.size(), 2u);
    const auto& one = dictionary.at("PkOne");
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(PostImageTagsToParse::GetTags(one, "1"), (std::vector<std::string>{"Cafe", "Sea"}));
    // No "Tags" at all is told apart from an empty list: neither writes anything.
    EXPECT_EQ(PostImageTagsToParse::GetTags(one, "2"), std::nullopt);
    // An entry with an empty list and a picture without an entry give the same answer; nullopt is
    // kept for an entry that lacks "Tags".
    EXPECT_EQ(PostImageTagsToParse::GetTags(one, "3"), std::vector<std::string>{});
    EXPECT_EQ(PostImageTagsToParse::GetTags(one, "4"), std::vector<std::string>{});
    // A pack without entries still has its key in the dictionary.
    EXPECT_TRUE(dictionary.at("PkTwo").empty());
}

// Unlike the image sheet, an entry without "Tags" is stored here as an empty list. Empty ids are
// skipped before repeats are noted, so "" occurs twice and is still not reported.
TEST(TagSheets, APackListedTwiceInThePackSheetKeepsItsFirstList) {
    const Json sheet = Json::parse(R"({
        "first":  [{"Subcategory ID": "PkOne", "Tags": ["Forêt "]}, {"Subcategory ID": "", "Tags": ["x"]},
                   {"Subcategory ID": "PkTwo"}],
        "second": [{"Subcategory ID": "PkOne", "Tags": ["replaced?"]}, {"Subcategory ID": "", "Tags": ["y"]}]
    })");
    std::vector<std::string> repeated;
    auto dictionary = PostSubcategoryTagsToParse::ReadSheet(sheet, &repeated);
    EXPECT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary.at("PkOne"), std::vector<std::string>{"Foret"});
    EXPECT_TRUE(dictionary.at("PkTwo").empty());
    EXPECT_EQ(repeated, std::vector<std::string>{"PkOne"});
}

// The cases fail one level deeper each time: no file, text that is no JSON, a top level that is a
// list, a pack whose value is no list, and an entry that is no object.
TEST(TagSheets, AnUnreadableSheetIsAnErrorThatNamesTheFile) {
    platform::testing::TempFolder folder;
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
    };
    for (Case c : {Case{"missing.json", nullptr}, Case{"broken.json", "{\"PkOne\": ["},
                   Case{"list.json", "[1, 2]"}, Case{"member.json", "{\"PkOne\": {\"Unique ID\": \"1\"}}"},
                   Case{"entry.json", "{\"PkOne\": [\"1\"]}"}}) {
        const std::string path = (folder / c.name).string();
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // it is read back.
        if (c.text) std::ofstream(path) << c.text;
        auto sheet = devtools::TagUploader::ReadSheetFile(path);
        ASSERT_FALSE(sheet.ok()) << c.name;
        EXPECT_NE(sheet.message().find(path), std::string::npos) << sheet.message();
    }
}

}  // namespace
