#pragma once
// What the hub and the start-up steps ask of services that other parts of the game provide and
// place on the hub's object: the saved game state, the recommendations and the similar packs. The
// hub finds them on its object by these interfaces, so it needs nothing of their insides.
#include <string_view>

#include "catalogue/KTCategoryModel.h"

// The saved game state (the puzzle-states file and the board snapshots).
class IKTGameStateStore {
  public:
    virtual ~IKTGameStateStore() = default;
    // Whether the puzzle states of this run hold a progress record for the puzzle id.
    virtual bool HasProgressRecord(std::string_view puzzleId) const = 0;
    // Writes the running puzzle's board snapshot and the puzzle-states file.
    virtual void SaveBoardAndPuzzleStates(std::string_view puzzleId) = 0;
    // Writes the puzzle-states file only.
    virtual void SavePuzzleStates() = 0;
    // Drops every progress record and completion of a pack (by folder name).
    virtual void RemovePack(std::string_view packFolderName) = 0;
};

// The recommendations, as the start-up steps and the heartbeat drive them.
class IKTRecommendations {
  public:
    virtual ~IKTRecommendations() = default;
    // Once per start, before the catalogue is loaded: reads the stored history.
    virtual void InitRecommendations() = 0;
    // Once the player is settled, on every path of the player step.
    virtual void UpdateRecommendationsOnStart() = 0;
    // On a new server day.
    virtual void UpdateRecommendationState() = 0;
};

// What the download queue tells the recommendations when a pack is got, in this order: it leaves
// the recommendations, its browsing time is forgotten, and the list is topped up and written.
// The service that holds the recommendations on the hub's object implements it beside
// IKTRecommendations.
class IKTRecommendationsOnGet {
  public:
    virtual ~IKTRecommendationsOnGet() = default;
    virtual void UpdateRecommendationsOnPurchasePack(std::string_view packId) = 0;
    virtual void SetBrowsingHistoryOnPurchase(std::string_view packId) = 0;
    virtual void SaveRecommendationState() = 0;
};

// The packs like a given one, for the pack page's end panel and the completion screen.
class IKTSimilarPacks {
  public:
    virtual ~IKTSimilarPacks() = default;
    // Up to three packs like this one, best first, never the pack itself nor one the player has.
    virtual KTDataModel::KTSubCategoryList SimilarPacks(const KTDataModel::KTSubCategoryModel& pack) = 0;
};
