/*
 * Feeds configuration documents through the forms of PopulateConfigurations and checks which
 * fields change, what reaches the cache and which source is reported. The remote form takes a text
 * or a backend row: a JSON object fills the fields and is stored, and other text fails and leaves
 * the model and the cache as they were. The local form takes the cache and a callable for the
 * built-in text, tries them in that order and stays on the defaults when neither can be read. The
 * tests preset the cache's stored text and count its saves to see which of these paths ran.
 */
#include "core/KTConfigurationModel.h"

#include <gtest/gtest.h>

#include "catalogue/BackendRow.h"
#include "core/MemoryTextCache.h"

using platform::Json;
using testing_support::MemoryTextCache;
using Source = KTConfigurationModel::Source;

namespace {

constexpr std::string_view kEveryKey = R"({
  "metaDataVersionAndroid": "7", "metaDataVersion": "8", "metaDataVersionAmazon": "9",
  "buildVersionAndroid": "68", "buildVersion": 69, "buildVersionAmazon": " 70",
  "forceUpdateVersionAndroid": "60", "forceUpdateVersioniOS": "61", "forceUpdateVersionAmazon": "62",
  "isShowUpdatePopup": "true", "storeLinkAndroid": "https://store.example/tessora",
  "fbPageLikeLink": "https://social.example/page", "copyRightsDisplay": "TRUE",
  "freePuzzleNotification": "free", "oneDayNotification": "one day", "twoDayNotification": "two days",
  "oneWeekPuzzleNotification": "a week", "fortnightPuzzleNotification": "a fortnight",
  "showOfferPopup": "true", "storeVersion": "12", "featuredPacksVersion": "3",
  "showRecommendations": "true", "replaceRecomendationDays": "6", "replaceRecomendationDaysAfterOpen": "2",
  "recomendedForYouTitle": "PICKED FOR YOU", "showPopularPacks": "false",
  "showSearchInputFieldInGame": "true", "weightOfKeywordExistInSubcategoryNameAsWord": "301",
  "weightOfKeywordExistInSubcategoryNameAsSubstring": "101", "weightOfKeywordExistInSubcategoryTags": "21",
  "weightOfKeywordExistInImageTags": "5", "showSnowInGame": "true", "showHeartsInGame": "true",
  "showReviewPopup": "true", "featureRandomPuzzleForAdEnabled": "true",
  "featureRandomPuzzleForAdTesting": "3;7"
})";

TEST(RemoteConfiguration, EveryKeyFillsItsField) {
    KTConfigurationModel config;
    MemoryTextCache cache;
    ASSERT_TRUE(config.PopulateConfigurations(kEveryKey, cache));
    EXPECT_EQ(config._metaDataVersionAndroid, "7");
    EXPECT_EQ(config._metaDataVersion, "8");
    EXPECT_EQ(config._metaDataVersionAmazon, "9");
    EXPECT_EQ(config._buildVersionAndroid, 68);
    // A JSON number and a numeric text both end up as an int: 69 arrives unquoted here, and " 70"
    // below still reads as 70 despite its space.
    EXPECT_EQ(config._buildVersion, 69);
    EXPECT_EQ(config._buildVersionAmazon, 70);
    EXPECT_EQ(config.forceUpdateVersionAndroid, 60);
    EXPECT_EQ(config.forceUpdateVersioniOS, 61);
    EXPECT_EQ(config.forceUpdateVersionAmazon, 62);
    EXPECT_TRUE(config._isShowUpdatePopup);
    // The field has no platform in its name; its value comes from the key storeLinkAndroid.
    EXPECT_EQ(config._storeLink, "https://store.example/tessora");
    EXPECT_EQ(config._fbPageLikeLink, "https://social.example/page");
    // Letter case does not matter for a true flag: "TRUE" reads like "true".
    EXPECT_TRUE(config._copyRightsDisplay);
    EXPECT_EQ(config._freePuzzleNotification, "free");
    EXPECT_EQ(config._oneDayNotification, "one day");
    EXPECT_EQ(config._twoDayNotification, "two days");
    // This field and the next are filled from keys that have "Puzzle" in their names,
    // oneWeekPuzzleNotification and fortnightPuzzleNotification, so key and field names cannot be
    // derived from each other.
    EXPECT_EQ(config._oneWeekNotification, "a week");
    EXPECT_EQ(config._fortnightNotification, "a fortnight");
    EXPECT_TRUE(config._showOfferPopup);
    EXPECT_EQ(config._storeVersion, "12");
    EXPECT_EQ(config._featuredPacksVersion, "3");
    EXPECT_TRUE(config._showRecommendations);
    EXPECT_EQ(config._replaceRecomendationDays, 6);
    EXPECT_EQ(config._replaceRecomendationDaysAfterOpen, 2);
    EXPECT_EQ(config._recomendedForYouTitle, "PICKED FOR YOU");
    // The default is true, so false here proves that the key was read. The word "false" has to be
    // recognised as such, because other non-empty text counts as true.
    EXPECT_FALSE(config._showPopularPacks);
    EXPECT_TRUE(config._showSearchInputFieldInGame);
    EXPECT_EQ(config._weightOfKeywordExistInSubcategoryNameAsWord, 301);
    EXPECT_EQ(config._weightOfKeywordExistInSubcategoryNameAsSubstring, 101);
    EXPECT_EQ(config._weightOfKeywordExistInSubcategoryTags, 21);
    EXPECT_EQ(config._weightOfKeywordExistInImageTags, 5);
    EXPECT_TRUE(config._showSnowInGame);
    EXPECT_TRUE(config.showHeartsInGame);
    EXPECT_TRUE(config._showReviewPopup);
    // The feature can never be switched on by a document; its groups can be set.
    EXPECT_FALSE(config._featureRandomPuzzleForAdEnabled);
    EXPECT_EQ(config._featureRandomPuzzleForAdTesting, "3;7");
    // The text is stored character for character, line breaks included, and not written anew from
    // the parsed fields.
    EXPECT_EQ(cache.stored, std::string(kEveryKey));
}

TEST(RemoteConfiguration, AReadDocumentReplacesEveryDefaultEvenByAbsence) {
    KTConfigurationModel config;
    // These defaults are checked before the document is read, so the changes further down can only
    // come from the document.
    EXPECT_TRUE(config._showPopularPacks);
    EXPECT_EQ(config._storeVersion, "1");
    EXPECT_EQ(config._featureRandomPuzzleForAdTesting, "0;1;2;3;4;5;6;7;8;9");

    MemoryTextCache cache;
    ASSERT_TRUE(
        config.PopulateConfigurations(R"({"isShowUpdatePopup": "0", "buildVersionAndroid": "1e3"})", cache));
    EXPECT_TRUE(config._isShowUpdatePopup);  // "0" is non-empty text, so it reads true
    // Exponent notation is not understood as a number: "1e3" gives 0, not 1000.
    EXPECT_EQ(config._buildVersionAndroid, 0);
    // A missing flag reads false, a missing text reads empty and a missing number reads 0,
    // whatever the default was. A document that leaves out showPopularPacks therefore switches it
    // off.
    EXPECT_FALSE(config._showPopularPacks);
    EXPECT_EQ(config._storeVersion, "");
    EXPECT_EQ(config._metaDataVersionAndroid, "");
    EXPECT_EQ(config._weightOfKeywordExistInSubcategoryNameAsWord, 0);
    EXPECT_EQ(config._recomendedForYouTitle, "");
    // Only the two feature fields keep their values when their keys are missing.
    EXPECT_EQ(config._featureRandomPuzzleForAdTesting, "0;1;2;3;4;5;6;7;8;9");
    EXPECT_FALSE(config._featureRandomPuzzleForAdEnabled);
}

TEST(RemoteConfiguration, TextThatIsNoObjectIsAFailedFetchAndChangesNothing) {
    // Two of these texts do not parse at all, the empty one and the one cut off after its key. The
    // other four are valid JSON of the wrong type. Both sorts must fail in the same way.
    for (std::string_view text : {"", "[]", "\"x\"", "{\"storeVersion\": ", "0", "null"}) {
        KTConfigurationModel config;
        MemoryTextCache cache;
        // A good earlier copy is put in place first, so a failed fetch that overwrote it would
        // show.
        cache.stored = R"({"storeVersion": "5"})";
        auto status = config.PopulateConfigurations(text, cache);
        ASSERT_FALSE(status) << text;
        EXPECT_EQ(status.kind(), platform::ErrorKind::Corrupt) << text;
        EXPECT_EQ(cache.saves, 0);
        EXPECT_EQ(*cache.stored, R"({"storeVersion": "5"})");
        // Neither field may take its value for a missing key, which would be false and "". The
        // document is judged before the first field is written.
        EXPECT_TRUE(config._showPopularPacks);
        EXPECT_EQ(config._storeVersion, "1");
    }

    // A row without the column has no document either.
    KTConfigurationModel config;
    MemoryTextCache cache;
    // The row itself is valid and has other columns; only the configuration column is absent.
    auto row = KTDataModel::BackendRow::FromRest({{"objectId", "cfg"}, {"appId", "Wm4KxpZq7R"}});
    EXPECT_FALSE(config.PopulateConfigurations(*row, cache));
    EXPECT_EQ(cache.saves, 0);

    // The column holds the document as a text that is itself JSON, so it is parsed a second time
    // after the row.
    auto good = KTDataModel::BackendRow::FromRest(
        {{"objectId", "cfg"}, {"configuration", R"({"storeVersion": "4"})"}});
    EXPECT_TRUE(config.PopulateConfigurations(*good, cache));
    EXPECT_EQ(config._storeVersion, "4");
    // The cache is the one the failed row was given, so the count going from 0 to 1 belongs to the
    // good row alone.
    EXPECT_EQ(cache.saves, 1);
}

TEST(LocalConfiguration, CacheElseBuiltInWhichThenBecomesTheCache) {
    // The built-in text is passed as a callable, and this counter shows whether it was needed.
    int builtInReads = 0;
    auto builtIn = [&] {
        ++builtInReads;
        return std::string(R"({"storeVersion": "built-in", "featureRandomPuzzleForAdTesting": "5",
                               "featureRandomPuzzleForAdEnabled": "true", "isShowUpdatePopup": "true"})");
    };

    // Offline first start: the built-in copy is read and stored, so the next start reads the cache.
    KTConfigurationModel first;
    MemoryTextCache cache;
    EXPECT_EQ(first.PopulateConfigurations(cache, builtIn), Source::BuiltIn);
    EXPECT_EQ(first._storeVersion, "built-in");
    EXPECT_TRUE(first._isShowUpdatePopup);
    // The local source reads neither feature key.
    EXPECT_EQ(first._featureRandomPuzzleForAdTesting, "0;1;2;3;4;5;6;7;8;9");
    EXPECT_FALSE(first._featureRandomPuzzleForAdEnabled);
    // The built-in text was saved by the same call that read it, which lets the second model below
    // find it in the cache.
    EXPECT_EQ(cache.saves, 1);

    KTConfigurationModel second;
    EXPECT_EQ(second.PopulateConfigurations(cache, builtIn), Source::Cache);
    // Still 1 after two starts: with a readable cache the callable is not run.
    EXPECT_EQ(builtInReads, 1);

    // Up to here the cache and the built-in copy hold the same text. A different store version is
    // needed to prove that the fields come from the cache.
    cache.stored = R"({"storeVersion": "cached"})";
    KTConfigurationModel third;
    EXPECT_EQ(third.PopulateConfigurations(cache, builtIn), Source::Cache);
    EXPECT_EQ(third._storeVersion, "cached");

    // A cached copy that is no object gives way to the built-in copy.
    cache.stored = "[\"cached\"]";
    KTConfigurationModel fourth;
    EXPECT_EQ(fourth.PopulateConfigurations(cache, builtIn), Source::BuiltIn);
    EXPECT_EQ(fourth._storeVersion, "built-in");

    // Nothing readable at all: the defaults stay and nothing is stored.
    MemoryTextCache empty;
    KTConfigurationModel fifth;
    // The broken built-in text must not be saved, or it would become the cached copy for the next
    // start.
    EXPECT_EQ(fifth.PopulateConfigurations(empty, [] { return std::string("{broken"); }), Source::Defaults);
    EXPECT_TRUE(fifth._showPopularPacks);
    EXPECT_EQ(empty.saves, 0);
}

}  // namespace
