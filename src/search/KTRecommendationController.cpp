/*
 * Chooses the recommended packs and keeps the records that decide how long each stays. The records
 * are the source: a rebuild derives the list from the active ones, and a top-up appends a record
 * for each pack it places. Retired records stay behind to keep their packs from being picked
 * again. Ageing, opening and purchase change the records, and the next rebuild or top-up brings
 * the list into line. Browsing time is gathered separately and written at once.
 */
#include "search/KTRecommendationController.h"

#include <algorithm>
#include <cmath>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTUserModel.h"
#include "core/KTConfigurationModel.h"
#include "platform/Log.h"
#include "search/CatalogueSearch.h"
#include "search/RecommendationFiles.h"
#include "search/RecommendationTheme.h"
#include "search/UtilityRecommendation.h"

namespace files = recommendation_files;

namespace {

// Both files are small: 20 records, and one line per browsed pack.
constexpr std::size_t kMaxFileBytes = 4u << 20;

// What a game that has read no configuration yet uses.
const KTConfigurationModel& ConfigurationOr(const KTConfigurationModel* configuration) {
    // Static, so that the returned reference stays valid after the call.
    static const KTConfigurationModel kDefaults;
    return configuration ? *configuration : kDefaults;
}

}  // namespace

KTRecommendationController::KTRecommendationController(const platform::DataDir& folder,
                                                       CatalogueSearch& search)
    : folder_(folder), search_(search) {}

bool KTRecommendationController::RecommendationsOn() const {
    const KTConfigurationModel* configuration = search_.Configuration();
    // With no configuration read yet, recommendations count as off.
    return configuration && configuration->_showRecommendations;
}

// ---- start-up and day ageing

void KTRecommendationController::InitRecommendations() {
    // Emptied first because the readers leave their member untouched when a file is absent or
    // unreadable; a second call would otherwise keep old data. The history is read even with
    // recommendations off, since browsing time is gathered regardless.
    _recommendationsForYou.clear();
    _browsingHistory.clear();
    _recommendedPacks.clear();
    ReadHistoryFile();
    if (RecommendationsOn()) ReadRecordsFile();
}

void KTRecommendationController::UpdateRecommendationsOnStart() {
    if (!RecommendationsOn() || isRecommendationsStart) return;
    // Set only past the check above, so a call made while recommendations are off does not use up
    // the run's one rebuild. A call made before the player is known does use it up.
    isRecommendationsStart = true;
    UpdateRecommendedPacks(true);
}

void KTRecommendationController::UpdateRecommendationState() {
    if (isRecommendedUpdated || !RecommendationsOn()) return;
    isRecommendedUpdated = true;
    spdlog::debug("~~~_recommendedPacks : {}", _recommendedPacks.size());

    // Equality, not at-least: a record whose days already passed the setting (the setting was
    // lowered) keeps counting and stays.
    const std::int32_t replaceDays = ConfigurationOr(search_.Configuration())._replaceRecomendationDays;
    for (RecommendedPacks& record : _recommendedPacks) {
        if (!record._isActive) continue;
        // The comparison comes before the count: with a setting of 3, a new record goes from 0 to
        // 1, 2 and 3 on the first three day changes and retires on the fourth.
        if (record._activeDays == replaceDays)
            record._isActive = false;
        else
            ++record._activeDays;
    }
    UpdateRecommendedPacks(true);
    // The rebuild writes only when it added a record, but the new day counts must be stored in any
    // case.
    WriteRecordsFile();
}

// ---- rebuild and top-up

void KTRecommendationController::UpdateRecommendedPacks(bool isFetchCurrentPacks) {
    const KTDataModel::KTUserModel* player = search_.Player();
    if (!player) return;
    // Without this step the present list is kept and only its free places are filled, as
    // SaveRecommendationState wants after a purchase.
    if (isFetchCurrentPacks) SetCurrentRecommendedPacks();
    if (_recommendationsForYou.size() >= maxPacks) {
        SetRecommendationBanner();
        return;
    }

    // The size of the collection decides which source goes first. Missing() is asked again before
    // each step because the one before may have filled some places, or none.
    const std::size_t collection = player->UserStateModel().PurchaseState().size();
    if (collection == 0) {
        FillRecommendationsFromBrowsingHistory(Missing());
    } else if (collection > kSmallCollection) {
        FillRecommendationsFromRecommendedPacks(Utility::GetSubcategoriesForRecommendedForYou(search_),
                                                Missing());
        if (Missing() > 0) FillRecommendationsFromBrowsingHistory(Missing());
    } else {
        // A small collection: make room for up to two browsed packs first, then let the
        // collection's neighbours fill the rest, and browsing time anything still free.
        if (activeBrowsedPacks < browsedPacksLimit) {
            // With 2 packs owned, 3 listed and 1 of those from browsing, wanted is 1 and Missing()
            // is 2: one browsed pack is added, then one neighbour of the collection.
            std::size_t wanted = static_cast<std::size_t>(browsedPacksLimit - activeBrowsedPacks);
            FillRecommendationsFromBrowsingHistory(std::min(wanted, Missing()));
        }
        if (Missing() > 0)
            FillRecommendationsFromRecommendedPacks(Utility::GetSubcategoriesForRecommendedForYou(search_),
                                                    Missing());
        if (Missing() > 0) FillRecommendationsFromBrowsingHistory(Missing());
    }

    // One write covers the records added by all the fills above.
    if (shouldUpdateState) {
        shouldUpdateState = false;
        WriteRecordsFile();
    }
    SetRecommendationBanner();
    LogRecommendations();
}

std::size_t KTRecommendationController::Missing() const {
    // The sizes are unsigned, so a plain subtraction would wrap to a huge number if the active
    // records ever gave more than 5 packs.
    return _recommendationsForYou.size() >= maxPacks ? 0 : maxPacks - _recommendationsForYou.size();
}

void KTRecommendationController::SetCurrentRecommendedPacks() {
    _recommendationsForYou.clear();
    // Counted afresh together with the list; keeping the old count would use up the browsed packs'
    // limit after a few rebuilds.
    activeBrowsedPacks = 0;
    const KTDataModel::KTMetaDataModel* catalogue = search_.Catalogue();
    for (const RecommendedPacks& record : _recommendedPacks) {
        if (!record._isActive) continue;
        // A pack gone from the catalogue is passed over; its record stays for a later catalogue.
        auto pack = catalogue ? catalogue->GetSubcategoryWithId(record._subcatId) : nullptr;
        if (!pack) continue;
        _recommendationsForYou.push_back(std::move(pack));
        if (record._isFromBrowsingHistory) ++activeBrowsedPacks;
    }
}

void KTRecommendationController::FillRecommendationsFromBrowsingHistory(std::size_t neededItems) {
    if (neededItems == 0) return;
    const KTDataModel::KTMetaDataModel* catalogue = search_.Catalogue();
    if (!catalogue) return;
    // Sorted as a copy, since the history's own order must survive. The stable sort leaves packs
    // with equal times in the order they were first browsed.
    std::vector<BrowsingHistory::Entry> longest = _browsingHistory.Entries();
    std::stable_sort(longest.begin(), longest.end(),
                     [](const BrowsingHistory::Entry& a, const BrowsingHistory::Entry& b) {
                         return a.seconds > b.seconds;
                     });
    std::size_t added = 0;
    for (const auto& entry : longest) {
        // The list runs from longest to shortest, so nothing after this entry can qualify: 20
        // seconds still counts, 19 ends the search.
        if (entry.seconds < browsedTimeLimit) break;
        // Retired records block a pack too, so it does not return as soon as its days are over,
        // only after its record has been dropped.
        if (IsPackExistInRecommendations(entry.subcatId)) continue;
        auto pack = catalogue->GetSubcategoryWithId(entry.subcatId);
        if (!pack) continue;
        shouldUpdateState = true;
        // Must come before the move below, which leaves `pack` empty.
        AddNewItemInRecommendation(*pack, true);
        ++activeBrowsedPacks;
        _recommendationsForYou.push_back(std::move(pack));
        if (++added == neededItems) break;
    }
}

void KTRecommendationController::FillRecommendationsFromRecommendedPacks(
    const KTDataModel::KTSubCategoryList& priorityList, std::size_t neededItems) {
    if (neededItems == 0) return;
    std::size_t added = 0;
    for (const auto& pack : priorityList) {
        // The record added below also makes this test skip a pack that appears twice in the
        // priority list.
        if (!pack || IsPackExistInRecommendations(pack->SubCatId())) continue;
        shouldUpdateState = true;
        AddNewItemInRecommendation(*pack, false);
        _recommendationsForYou.push_back(pack);
        if (++added == neededItems) break;
    }
}

void KTRecommendationController::AddNewItemInRecommendation(const KTDataModel::KTSubCategoryModel& model,
                                                            bool isFromBrowsingHistory) {
    // Leaves room for exactly one more, dropping the oldest: 20 records lose 1, and 23 read from a
    // file lose 4. Erasing moves the rest, so a pointer from FindRecord is not valid after this.
    if (_recommendedPacks.size() >= kMaxRecords)
        _recommendedPacks.erase(_recommendedPacks.begin(),
                                _recommendedPacks.begin() +
                                    static_cast<std::ptrdiff_t>(_recommendedPacks.size() - kMaxRecords + 1));
    _recommendedPacks.emplace_back(model.SubCatId(), true, false, isFromBrowsingHistory, 0);
}

bool KTRecommendationController::IsPackExistInRecommendations(std::string_view id) const {
    return std::any_of(_recommendedPacks.begin(), _recommendedPacks.end(),
                       [&](const RecommendedPacks& r) { return r._subcatId == id; });
}

RecommendedPacks* KTRecommendationController::FindRecord(std::string_view id) {
    auto it = std::find_if(_recommendedPacks.begin(), _recommendedPacks.end(),
                           [&](const RecommendedPacks& r) { return r._subcatId == id; });
    // Valid only until the records are next added to, erased or replaced.
    return it == _recommendedPacks.end() ? nullptr : &*it;
}

void KTRecommendationController::RemovePackFromRecommendations(std::string_view id) {
    auto it = std::find_if(_recommendationsForYou.begin(), _recommendationsForYou.end(),
                           [&](const auto& pack) { return pack && pack->SubCatId() == id; });
    if (it != _recommendationsForYou.end()) _recommendationsForYou.erase(it);
}

void KTRecommendationController::SetRecommendationBanner() {
    // When no theme is found, the earlier word stays in place.
    if (auto theme = recommendation_theme::ThemeOf(_recommendationsForYou)) recommendationBanner_ = *theme;
}

void KTRecommendationController::LogRecommendations() const {
    for (const auto& pack : _recommendationsForYou)
        if (pack) spdlog::debug("~~~{}", pack->SubCatDisplayName());
}

// ---- hooks

void KTRecommendationController::UpdateRecommendationsOnOpenningPack(std::string_view id) {
    if (!RecommendationsOn()) return;
    RecommendedPacks* record = FindRecord(id);
    // Only the first opening counts; otherwise each later one would set the days back to the same
    // value and the record might never retire.
    if (!record || record->_isOpened) return;
    // An opened pack has been seen: it gives its place up sooner.
    const KTConfigurationModel& configuration = ConfigurationOr(search_.Configuration());
    record->_isOpened = true;
    // The day count is moved to where only the shorter term is left: with settings of 7 and 2 it
    // becomes 5, and the record retires on the third day change from then.
    record->_activeDays =
        configuration._replaceRecomendationDays - configuration._replaceRecomendationDaysAfterOpen;
    WriteRecordsFile();
}

void KTRecommendationController::UpdateRecommendationsOnPurchasePack(std::string_view id) {
    if (!RecommendationsOn()) return;
    auto it = std::find_if(_recommendedPacks.begin(), _recommendedPacks.end(),
                           [&](const RecommendedPacks& r) { return r._subcatId == id; });
    if (it == _recommendedPacks.end()) return;
    // This changes only the list, so `it`, which points into the records, is still valid for the
    // erase below.
    if (it->_isActive) RemovePackFromRecommendations(id);
    // Not written to disk here; SaveRecommendationState, which comes later in the purchase
    // sequence, does that.
    _recommendedPacks.erase(it);
}

void KTRecommendationController::SetBrowsingHistoryOnPurchase(std::string_view SubcateId) {
    // The emptied history is written too: left on disk, the pack's time would come back at the
    // next start and recommend a pack the player already has.
    if (_browsingHistory.Remove(SubcateId)) WriteHistoryFile();
}

void KTRecommendationController::SaveRecommendationState() {
    if (!RecommendationsOn()) return;
    // Keeps the list as it is and fills the place the purchase freed.
    UpdateRecommendedPacks(false);
    // Needed even when the top-up added nothing, because erasing a record does not set
    // shouldUpdateState.
    WriteRecordsFile();
}

void KTRecommendationController::SetBrowsingHistory(std::string_view SubcateId, double time) {
    // A NaN would spoil the total for good and break the ordering that the sort by time relies on;
    // an infinite time would keep the pack first forever.
    if (!std::isfinite(time)) {
        spdlog::warn("recommendations: browsing time {} of pack {} ignored", time, SubcateId);
        return;
    }
    _browsingHistory.Add(SubcateId, time);
    WriteHistoryFile();
}

void KTRecommendationController::UpdateRecommendationOnFacebookConnect() {
    if (!RecommendationsOn()) return;
    const KTDataModel::KTUserModel* player = search_.Player();
    if (!player) return;
    for (const auto& owned : player->UserStateModel().PurchaseState()) {
        auto it = std::find_if(_recommendedPacks.begin(), _recommendedPacks.end(),
                               [&](const RecommendedPacks& r) { return r._subcatId == owned.categoryID; });
        if (it == _recommendedPacks.end()) continue;
        if (it->_isActive) RemovePackFromRecommendations(owned.categoryID);
        _recommendedPacks.erase(it);
        _browsingHistory.Remove(owned.categoryID);
    }
    WriteHistoryFile();
}

// ---- files

void KTRecommendationController::ReadHistoryFile() {
    // An absent file is normal on a first run, so it is passed over without an error.
    if (!folder_.FileExists(files::kBrowsingHistory)) return;
    auto text = folder_.ReadText(files::kBrowsingHistory, kMaxFileBytes);
    if (!text) {
        spdlog::error("recommendations: {} not read: {}", files::kBrowsingHistory, text.message());
        return;
    }
    auto history = files::DeserializeToDictionary(*text);
    if (!history) {
        spdlog::error("recommendations: {} is damaged ({}); no browsing time read", files::kBrowsingHistory,
                      history.message());
        return;
    }
    // Replaced only after the whole text was parsed, so a damaged file leaves the history empty
    // rather than half filled. The next write then overwrites that file.
    _browsingHistory = std::move(*history);
}

void KTRecommendationController::ReadRecordsFile() {
    if (!folder_.FileExists(files::kRecommendedPacks)) return;
    auto text = folder_.ReadText(files::kRecommendedPacks, kMaxFileBytes);
    if (!text) {
        spdlog::error("recommendations: {} not read: {}", files::kRecommendedPacks, text.message());
        return;
    }
    auto records = files::DeserializeToRecommendedHistory(*text);
    if (!records) {
        spdlog::error("recommendations: {} is damaged ({}); no records read", files::kRecommendedPacks,
                      records.message());
        return;
    }
    // The file's order becomes the age order that trimming relies on, with the oldest in front.
    _recommendedPacks = std::move(*records);
}

void KTRecommendationController::WriteHistoryFile() const {
    // A failure is only logged. The data in memory stays complete, and since each write stores the
    // whole history, the next one that succeeds makes up for it.
    auto written = folder_.WriteFile(files::kBrowsingHistory, files::SerializeToJson(_browsingHistory));
    if (!written)
        spdlog::error("recommendations: {} not written: {}", files::kBrowsingHistory, written.message());
}

void KTRecommendationController::WriteRecordsFile() const {
    // Retired records are written as well, so that their packs stay blocked in later runs.
    auto written = folder_.WriteFile(files::kRecommendedPacks,
                                     files::SerializeRecommendedHistoryToJson(_recommendedPacks));
    if (!written)
        spdlog::error("recommendations: {} not written: {}", files::kRecommendedPacks, written.message());
}
