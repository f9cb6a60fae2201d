/*
 * Joins the recommendation controller and the catalogue search to the hub's object. The
 * constructor gives the search callbacks for its data and builds the controller on top of it; most
 * later calls pass straight to the controller. The calls that may change the theme then copy the
 * controller's banner to the hub, where other code can read it.
 */
#include "shop/KTRecommendationService.h"

#include "core/GameDirector.h"
#include "search/CatalogueSearch.h"
#include "search/KTRecommendationController.h"
#include "search/UtilityRecommendation.h"
#include "services/KTAmplitude.h"

KTRecommendationService::KTRecommendationService(const platform::DataDir& folder) {
    // The sources ask the hub afresh at every call: the catalogue is rebuilt and the player
    // signs in while the run goes on. The hub shares this object, so it outlives the calls.
    SearchSources sources;
    // Null when there is no hub or no catalogue yet; the player and configuration callbacks also
    // answer null without a hub.
    sources.catalogue = [this]() -> const KTDataModel::KTMetaDataModel* {
        GameDirector* hub = object().get<GameDirector>();
        return hub ? hub->MetaDataModel.get() : nullptr;
    };
    sources.player = [this]() -> const KTDataModel::KTUserModel* {
        GameDirector* hub = object().get<GameDirector>();
        return hub ? hub->UserModel.get() : nullptr;
    };
    sources.configuration = [this]() -> const KTConfigurationModel* {
        GameDirector* hub = object().get<GameDirector>();
        return hub ? &hub->Configuration() : nullptr;
    };
    sources.debugMessage = [this](std::string_view type, std::string_view message,
                                  std::string_view parameter) {
        KTAmplitude::DebugMessage(world(), type, message, parameter);
    };
    // The search must exist first, because the controller is built with a reference to it.
    // Replacing search_ later would leave the controller with the old one.
    search_ = std::make_unique<CatalogueSearch>(std::move(sources));
    recommendations_ = std::make_unique<KTRecommendationController>(folder, *search_);
}

// Defined here, where the search and controller types are complete, as deleting them through
// std::unique_ptr requires.
KTRecommendationService::~KTRecommendationService() = default;

void KTRecommendationService::InitRecommendations() {
    recommendations_->InitRecommendations();
}

void KTRecommendationService::UpdateRecommendationsOnStart() {
    recommendations_->UpdateRecommendationsOnStart();
    ShareTheme();
}

void KTRecommendationService::UpdateRecommendationState() {
    recommendations_->UpdateRecommendationState();
    ShareTheme();
}

// Does not hand the banner to the hub; a changed theme reaches it with the next call that runs
// ShareTheme, such as SaveRecommendationState.
void KTRecommendationService::UpdateRecommendationsOnPurchasePack(std::string_view packId) {
    recommendations_->UpdateRecommendationsOnPurchasePack(packId);
}

void KTRecommendationService::SetBrowsingHistoryOnPurchase(std::string_view packId) {
    recommendations_->SetBrowsingHistoryOnPurchase(packId);
}

void KTRecommendationService::SaveRecommendationState() {
    recommendations_->SaveRecommendationState();
    // The top-up after a pack got may bring packs of another theme.
    ShareTheme();
}

// Run after the controller's update, or the hub would get the previous banner. Without a hub the
// step is skipped.
void KTRecommendationService::ShareTheme() {
    if (GameDirector* hub = object().get<GameDirector>())
        hub->recommendationBanner = recommendations_->RecommendationBanner();
}

void KTRecommendationService::SetBrowsingHistory(std::string_view packId, double seconds) {
    recommendations_->SetBrowsingHistory(packId, seconds);
}

// Asks the search directly and bypasses the controller.
KTDataModel::KTSubCategoryList KTRecommendationService::SimilarPacks(
    const KTDataModel::KTSubCategoryModel& pack) {
    return Utility::GetSubcategoriesForRecommendation(*search_, pack);
}
