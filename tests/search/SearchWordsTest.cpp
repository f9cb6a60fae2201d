#include <gtest/gtest.h>

#include "search/UtilitySearchWords.h"

namespace {

using Words = std::vector<std::string>;

TEST(SearchWords, TextIsSplitLowerCasedPluralStrippedAndAccentStripped) {
    const std::pair<const char*, Words> cases[] = {
        {"Cats, Dogs", {"cat", "dog"}},
        {"boxes horses trees", {"box", "hors", "tre"}},
        {"glass bus sass", {"glass", "bus", "sass"}},
        {"gas", {"gas"}},  // three characters: too short to be a plural
        {"eyes", {"ey"}},  // "es" goes whenever an "e" stands before the "s"
        {"Café CAFÉS", {"cafe", "cafe"}},
        {"cat cat", {"cat", "cat"}},  // repeats stay
        {"a,,b  ,c", {"a", "b", "c"}},
        {",", {}},
        {" , ,  ", {}},
        {"", {}},
        {"sea-side", {"sea-side"}},  // only blanks and commas separate
        {"naïve\tart", {"naive\tart"}},
    };
    for (const auto& [text, words] : cases) EXPECT_EQ(Utility::GetSearchArray(text), words) << text;
}

// A word that is nothing but combining marks has no letters left once the accents go. It is no
// word at all: scoring it would search for nothing.
TEST(SearchWords, AWordEmptyAfterAccentRemovalIsDropped) {
    EXPECT_EQ(Utility::GetSearchArray("\xCC\x81"), Words{});  // U+0301 alone
    EXPECT_EQ(Utility::GetSearchArray("sky \xCC\x81\xCC\x88 sun"), (Words{"sky", "sun"}));
}

TEST(SearchWords, ATagIsOneWordHoweverManyBlanksItHolds) {
    EXPECT_EQ(Utility::GetSearchArrayForRecommendation("  Wild Animals\t"), Words{"wild animal"});
    EXPECT_EQ(Utility::GetSearchArrayForRecommendation("Crème Brûlées"), Words{"creme brule"});
    EXPECT_EQ(Utility::GetSearchArrayForRecommendation("cats, dogs"), Words{"cats, dog"});
    // Always exactly one word; an empty one is left for the scorers to skip.
    EXPECT_EQ(Utility::GetSearchArrayForRecommendation("   "), Words{""});
    EXPECT_EQ(Utility::GetSearchArrayForRecommendation("\xCC\x81"), Words{""});
}

TEST(SearchWords, PluralStrippingCountsSixteenBitUnits) {
    EXPECT_EQ(Utility::StripPlural("ués"), "ués");   // three units
    EXPECT_EQ(Utility::StripPlural("éués"), "éué");  // "é" is not "e"
    // A character beyond the first plane is two units: "𝄞s" is three units long and stays.
    EXPECT_EQ(Utility::StripPlural("\xF0\x9D\x84\x9Es"), "\xF0\x9D\x84\x9Es");
    EXPECT_EQ(Utility::StripPlural("\xF0\x9D\x84\x9E"
                                   "as"),
              "\xF0\x9D\x84\x9E"
              "a");
}

TEST(SearchWords, DiacriticsAreRemovedAndTheRestComposedAgain) {
    EXPECT_EQ(Utility::RemoveDiacritics("Crème brûlée"), "Creme brulee");
    EXPECT_EQ(Utility::RemoveDiacritics("e\xCC\x81"), "e");  // decomposed input
    EXPECT_EQ(Utility::RemoveDiacritics("Ångström"), "Angstrom");
    EXPECT_EQ(Utility::RemoveDiacritics("plain"), "plain");
}

}  // namespace
