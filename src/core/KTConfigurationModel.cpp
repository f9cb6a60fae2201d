/*
 * Fills the configuration fields from one JSON object, through a table that pairs each key with a
 * field. Text is parsed before anything is assigned or stored, so text that does not read leaves
 * both the fields and the cached copy as they were. The remote path stores the fetched text and
 * then assigns it; the local path tries the cached copy first and the built-in text second. The
 * two random-puzzle keys stay outside the table and are handled on the remote path alone.
 */
#include "core/KTConfigurationModel.h"

#include <variant>

#include "catalogue/BackendRow.h"
#include "core/KTTextCache.h"
#include "platform/Log.h"

using platform::ErrorKind;
using platform::Json;
using platform::MakeError;
namespace js = platform::json;

namespace {

using Model = KTConfigurationModel;
using Field = std::variant<std::string Model::*, int Model::*, bool Model::*>;

// The field's type picks how the value is read, so a new text, whole-number or flag key needs only
// a row in the table and a member to fill.
struct Key {
    std::string_view name;
    Field field;
};

// The document's keys and the fields they fill, in the order they are assigned.
const Key kKeys[] = {
    {"metaDataVersionAndroid", &Model::_metaDataVersionAndroid},
    {"metaDataVersion", &Model::_metaDataVersion},
    {"metaDataVersionAmazon", &Model::_metaDataVersionAmazon},
    {"buildVersionAndroid", &Model::_buildVersionAndroid},
    {"buildVersion", &Model::_buildVersion},
    {"buildVersionAmazon", &Model::_buildVersionAmazon},
    {"forceUpdateVersionAndroid", &Model::forceUpdateVersionAndroid},
    {"forceUpdateVersioniOS", &Model::forceUpdateVersioniOS},
    {"forceUpdateVersionAmazon", &Model::forceUpdateVersionAmazon},
    {"isShowUpdatePopup", &Model::_isShowUpdatePopup},
    {"storeLinkAndroid", &Model::_storeLink},
    {"fbPageLikeLink", &Model::_fbPageLikeLink},
    {"copyRightsDisplay", &Model::_copyRightsDisplay},
    {"freePuzzleNotification", &Model::_freePuzzleNotification},
    {"oneDayNotification", &Model::_oneDayNotification},
    {"twoDayNotification", &Model::_twoDayNotification},
    {"oneWeekPuzzleNotification", &Model::_oneWeekNotification},
    {"fortnightPuzzleNotification", &Model::_fortnightNotification},
    {"showOfferPopup", &Model::_showOfferPopup},
    {"storeVersion", &Model::_storeVersion},
    {"featuredPacksVersion", &Model::_featuredPacksVersion},
    {"showRecommendations", &Model::_showRecommendations},
    {"replaceRecomendationDays", &Model::_replaceRecomendationDays},
    {"replaceRecomendationDaysAfterOpen", &Model::_replaceRecomendationDaysAfterOpen},
    {"recomendedForYouTitle", &Model::_recomendedForYouTitle},
    {"showPopularPacks", &Model::_showPopularPacks},
    {"showSearchInputFieldInGame", &Model::_showSearchInputFieldInGame},
    {"weightOfKeywordExistInSubcategoryNameAsWord", &Model::_weightOfKeywordExistInSubcategoryNameAsWord},
    {"weightOfKeywordExistInSubcategoryNameAsSubstring",
     &Model::_weightOfKeywordExistInSubcategoryNameAsSubstring},
    {"weightOfKeywordExistInSubcategoryTags", &Model::_weightOfKeywordExistInSubcategoryTags},
    {"weightOfKeywordExistInImageTags", &Model::_weightOfKeywordExistInImageTags},
    {"showSnowInGame", &Model::_showSnowInGame},
    {"showHeartsInGame", &Model::showHeartsInGame},
    {"showReviewPopup", &Model::_showReviewPopup},
};

// These two keys are not in the table because Assign also writes the fields of absent keys: a
// document without the groups key would empty the group list.
constexpr std::string_view kFeatureEnabledKey = "featureRandomPuzzleForAdEnabled";
constexpr std::string_view kFeatureGroupsKey = "featureRandomPuzzleForAdTesting";

// Text that parses but is not an object, such as [1], is refused as Corrupt. An empty object {}
// passes, and Assign then sets every field in the table to empty text, 0 or false: _buildVersion
// goes from 11 to 0.
platform::Result<Json> ParseDocument(std::string_view text) {
    auto document = js::Parse(text);
    if (!document) return document.error();
    if (!document->is_object()) {
        return MakeError(ErrorKind::Corrupt, "the configuration text holds no JSON object");
    }
    return document;
}

}  // namespace

void KTConfigurationModel::Assign(const Json& document) {
    for (const Key& key : kKeys) {
        // The visit hands over the member pointer with its real type, and the branch for that type
        // is the only one compiled. The last branch takes whatever is neither text nor int, so a
        // further type in Field needs a branch of its own.
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(this->*member)>;
                if constexpr (std::is_same_v<T, std::string>)
                    this->*member = js::Text(document, key.name);
                else if constexpr (std::is_same_v<T, int>)
                    this->*member = js::Integer(document, key.name);
                else
                    this->*member = js::Flag(document, key.name);
            },
            key.field);
    }
}

platform::Status KTConfigurationModel::PopulateConfigurations(const KTDataModel::BackendRow& row,
                                                              KTTextCache& cache) {
    auto text = row.Text("configuration");
    // A row whose column gives no text ends here, with fields and cache untouched.
    if (!text) return text.error();
    return PopulateConfigurations(*text, cache);
}

platform::Status KTConfigurationModel::PopulateConfigurations(std::string_view remoteText,
                                                              KTTextCache& cache) {
    auto document = ParseDocument(remoteText);
    if (!document) {
        spdlog::error("configuration: the fetched configuration does not read ({}); the cached copy is kept",
                      document.message());
        return document.error();
    }
    // The text is stored exactly as it was fetched, and only once it has parsed. A failed store is
    // logged and no more: the new values still apply and the call still succeeds.
    if (auto saved = cache.Save(remoteText); !saved) {
        spdlog::error("configuration: could not store the fetched configuration: {}", saved.message());
    }
    Assign(*document);
    // The feature stays off whatever a document says; only its groups come from one.
    if (document->contains(kFeatureEnabledKey)) _featureRandomPuzzleForAdEnabled = false;
    // Without the key the current group list stays, unlike the table's fields, which are reset.
    if (document->contains(kFeatureGroupsKey)) {
        _featureRandomPuzzleForAdTesting = js::Text(*document, kFeatureGroupsKey);
    }
    return {};
}

KTConfigurationModel::Source KTConfigurationModel::PopulateConfigurations(
    KTTextCache& cache, const std::function<std::string()>& builtIn) {
    // A missing cached copy leads on to the built-in text without a log line; one that does not
    // read is logged first.
    if (auto cached = cache.Read()) {
        auto document = ParseDocument(*cached);
        if (document) {
            Assign(*document);
            return Source::Cache;
        }
        spdlog::error("configuration: the cached configuration does not read ({}); taking the built-in copy",
                      document.message());
    }
    // builtIn may be unset. It then counts as empty text, which is no JSON object, and the result
    // is Defaults.
    std::string text = builtIn ? builtIn() : std::string();
    auto document = ParseDocument(text);
    if (!document) {
        spdlog::error("configuration: the built-in configuration does not read ({}); the defaults stay",
                      document.message());
        // Returns before the store below, so unreadable built-in text never becomes the cached
        // copy.
        return Source::Defaults;
    }
    // Storing the text lets the next start be served from the cache, and it also replaces a cached
    // copy that did not read. The values are used even if storing fails.
    if (auto saved = cache.Save(text); !saved) {
        spdlog::error("configuration: could not store the built-in configuration: {}", saved.message());
    }
    Assign(*document);
    return Source::BuiltIn;
}
