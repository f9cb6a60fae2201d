#pragma once
// KTRecommendationService: the recommendations and the catalogue search for the whole run, on the
// hub's object. It is responsible for holding the one catalogue index both share, for feeding
// them what the hub knows (catalogue, player, configuration) and for answering the start-up
// steps and the heartbeat through IKTRecommendations. The shop's search and Recommended row, the
// pack page's browsing time and the similar packs of the pack page and the completion screen all go
// through it.
#include <memory>

#include "core/KTHubServices.h"
#include "engine/core/Component.h"
#include "shop/IKTBrowsingHistory.h"

class CatalogueSearch;
class KTRecommendationController;

namespace platform {
class DataDir;
}

class KTRecommendationService : public engine::Component,
                                public IKTRecommendations,
                                public IKTRecommendationsOnGet,
                                public IKTBrowsingHistory,
                                public IKTSimilarPacks {
  public:
    // `folder` must outlive the run.
    explicit KTRecommendationService(const platform::DataDir& folder);
    ~KTRecommendationService() override;

    void InitRecommendations() override;
    void UpdateRecommendationsOnStart() override;
    void UpdateRecommendationState() override;
    void UpdateRecommendationsOnPurchasePack(std::string_view packId) override;
    void SetBrowsingHistoryOnPurchase(std::string_view packId) override;
    void SaveRecommendationState() override;
    void SetBrowsingHistory(std::string_view packId, double seconds) override;
    KTDataModel::KTSubCategoryList SimilarPacks(const KTDataModel::KTSubCategoryModel& pack) override;

    CatalogueSearch& Search() { return *search_; }
    KTRecommendationController& Recommendations() { return *recommendations_; }

  private:
    // The hub's copy of the Recommended row's theme word, which the row reads when it is built.
    void ShareTheme();

    std::unique_ptr<CatalogueSearch> search_;
    std::unique_ptr<KTRecommendationController> recommendations_;
};
