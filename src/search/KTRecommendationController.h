#pragma once
// The recommended list of the shop's Recommended row: up to 5 packs the player does not have,
// taken from the packs the player looked at longest and from packs like those of the player's
// collection. It is responsible for the records behind the list (one per recommended pack, at most
// 20, retired after a configured number of day changes), the browsing time per pack, the two files
// that keep both across runs, and the row's theme word.
//
// It is driven from outside: start-up (InitRecommendations, then UpdateRecommendationsOnStart once
// the player is known), the heartbeat's day change (UpdateRecommendationState), a pack got
// (UpdateRecommendationsOnPurchasePack, SetBrowsingHistoryOnPurchase, SaveRecommendationState, in
// that order), the shop opening a pack and the pack page's browsing time. The hub's component holds
// one for the whole run. Everything but browsing time is off while the configuration's
// `_showRecommendations` is.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/KTCategoryModel.h"
#include "platform/DataDir.h"
#include "search/BrowsingHistory.h"
#include "search/RecommendedPacks.h"

class CatalogueSearch;

class KTRecommendationController {
  public:
    using RecommendedPacks = ::RecommendedPacks;

    static constexpr std::size_t maxPacks = 5;
    static constexpr double browsedTimeLimit = 20;  // seconds: less is a glance, not interest
    static constexpr std::int32_t browsedPacksLimit = 2;
    static constexpr std::size_t kMaxRecords = 20;
    // Up to this many packs the collection says little, so browsing time is asked first.
    static constexpr std::size_t kSmallCollection = 3;

    KTRecommendationController(const platform::DataDir& folder, CatalogueSearch& search);

    // Empties everything, then reads "BrowsingHistory" and, with recommendations on,
    // "RecommendedPacks". Before the catalogue exists: nothing here looks packs up.
    void InitRecommendations();
    // The first rebuild of the run, once the player record and pack list are settled.
    void UpdateRecommendationsOnStart();
    // The day ageing, at most once a run: active records gain a day or retire.
    void UpdateRecommendationState();
    // Rebuilds the list from the active records (when asked) and tops it up to 5.
    void UpdateRecommendedPacks(bool isFetchCurrentPacks);

    void UpdateRecommendationsOnOpenningPack(std::string_view id);
    void UpdateRecommendationsOnPurchasePack(std::string_view id);
    void SetBrowsingHistoryOnPurchase(std::string_view SubcateId);
    void SaveRecommendationState();
    // The whole seconds a pack page was open.
    void SetBrowsingHistory(std::string_view SubcateId, double time);
    // Forgets the collection's packs: their records, their places on the list and their browsing
    // time. Nothing calls it yet; it writes the history only.
    void UpdateRecommendationOnFacebookConnect();

    // The recommended list, read by the shop's Recommended row.
    const KTDataModel::KTSubCategoryList& RecommendationsForYou() const { return _recommendationsForYou; }
    // The Recommended row's theme word; empty until a listed pack maps to a theme.
    const std::string& RecommendationBanner() const { return recommendationBanner_; }
    const BrowsingHistory& History() const { return _browsingHistory; }
    const std::vector<RecommendedPacks>& Records() const { return _recommendedPacks; }
    std::int32_t ActiveBrowsedPacks() const { return activeBrowsedPacks; }

    // Any record of that pack, active or retired.
    bool IsPackExistInRecommendations(std::string_view id) const;

  private:
    bool RecommendationsOn() const;
    void SetCurrentRecommendedPacks();
    void FillRecommendationsFromBrowsingHistory(std::size_t neededItems);
    void FillRecommendationsFromRecommendedPacks(const KTDataModel::KTSubCategoryList& priorityList,
                                                 std::size_t neededItems);
    void AddNewItemInRecommendation(const KTDataModel::KTSubCategoryModel& model, bool isFromBrowsingHistory);
    void RemovePackFromRecommendations(std::string_view id);
    RecommendedPacks* FindRecord(std::string_view id);
    std::size_t Missing() const;
    void SetRecommendationBanner();
    void LogRecommendations() const;

    void ReadHistoryFile();
    void ReadRecordsFile();
    void WriteHistoryFile() const;
    void WriteRecordsFile() const;

    const platform::DataDir& folder_;
    CatalogueSearch& search_;

    BrowsingHistory _browsingHistory;
    std::vector<RecommendedPacks> _recommendedPacks;  // oldest first
    KTDataModel::KTSubCategoryList _recommendationsForYou;
    std::string recommendationBanner_;

    bool isRecommendedUpdated = false;    // the day ageing ran in this run
    bool isRecommendationsStart = false;  // the start-up rebuild ran in this run
    bool shouldUpdateState = false;       // records changed in a top-up and are not written yet
    // Packs from browsing time placed since the last rebuild; a rebuild counts them afresh and a
    // removal does not lower it.
    std::int32_t activeBrowsedPacks = 0;
};
