#pragma once
// The game's remote configuration: switches, version numbers, the store link, reminder texts,
// search weights and recommendation periods that change without a new build. One JSON document,
// read once per start from the best source there is: the backend's "Configurations" row, else the
// stored copy, else the built-in copy. It is responsible for those reading rules.
//
// Defaults hold only until a document is read: a key the document lacks then reads as empty
// text, 0 or false, not as its default (so a document without "showPopularPacks" hides the row).
// Flags read true for any non-empty text but "false", so "0" reads true. The random-puzzle feature
// can never be switched on by a document: only its group list is ever taken from one.
#include <functional>
#include <string>
#include <string_view>

#include "platform/Json.h"
#include "platform/Result.h"

class KTTextCache;

namespace KTDataModel {
class BackendRow;
}

class KTConfigurationModel {
  public:
    enum class Source { Remote, Cache, BuiltIn, Defaults };

    // The remote source: the text of the row's "configuration" column. It is read first and
    // stored as the new cached copy only when it is a JSON object; text that is not is an error
    // (kind Corrupt), which the caller takes as a failed fetch: nothing here changes and the
    // cached copy stays.
    platform::Status PopulateConfigurations(const KTDataModel::BackendRow& row, KTTextCache& cache);
    platform::Status PopulateConfigurations(std::string_view remoteText, KTTextCache& cache);
    // The local source: the cached copy, else the built-in one (then stored as the cached copy),
    // else the defaults stay. builtIn is asked only when the cache does not serve. Gives where
    // the values came from.
    Source PopulateConfigurations(KTTextCache& cache, const std::function<std::string()>& builtIn);

    std::string _metaDataVersionAndroid = "4";
    std::string _metaDataVersion = "4";
    std::string _metaDataVersionAmazon = "4";
    int _buildVersionAndroid = 12;
    int _buildVersion = 11;
    int _buildVersionAmazon = 12;
    int forceUpdateVersionAndroid = 42;
    int forceUpdateVersioniOS = 44;
    int forceUpdateVersionAmazon = 43;
    bool _isShowUpdatePopup = false;
    std::string _storeLink;
    std::string _fbPageLikeLink;
    bool _copyRightsDisplay = false;
    // Reminder texts; none until a document sets them, and none reads as empty text.
    std::string _freePuzzleNotification;
    std::string _oneDayNotification;
    std::string _twoDayNotification;
    std::string _oneWeekNotification;
    std::string _fortnightNotification;
    bool _showOfferPopup = false;
    std::string _storeVersion = "1";
    std::string _featuredPacksVersion = "1";
    bool _showRecommendations = false;
    int _replaceRecomendationDays = 5;
    int _replaceRecomendationDaysAfterOpen = 3;
    std::string _recomendedForYouTitle = "RECOMMENDED FOR YOU";
    bool _showPopularPacks = true;
    bool _showSearchInputFieldInGame = false;
    int _weightOfKeywordExistInSubcategoryNameAsWord = 300;
    int _weightOfKeywordExistInSubcategoryNameAsSubstring = 100;
    int _weightOfKeywordExistInSubcategoryTags = 20;
    int _weightOfKeywordExistInImageTags = 4;
    bool _showSnowInGame = false;
    bool showHeartsInGame = false;
    bool _showReviewPopup = false;
    bool _featureRandomPuzzleForAdEnabled = false;
    // The player groups (one character each, ";" between) admitted to the random-puzzle feature.
    std::string _featureRandomPuzzleForAdTesting = "0;1;2;3;4;5;6;7;8;9";

  private:
    // Every key but the two feature keys, in table order, present or not.
    void Assign(const platform::Json& document);
};
