#pragma once
// Scoring of search words against the whole catalogue, for the shop's search and for the
// similarity of packs. It is responsible for the catalogue-wide scans and for keeping the prepared
// index of the catalogue in use: built on the first scan, and again whenever the catalogue has
// been rebuilt since. One lives for the whole run, next to the recommendations.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "search/PackIndex.h"
#include "search/ScoreMap.h"
#include "search/SearchSources.h"

class CatalogueSearch {
  public:
    explicit CatalogueSearch(SearchSources sources) : sources_(std::move(sources)) {}

    // Each word's scores of every candidate pack summed into one map, in the order the packs
    // first scored; none for an empty word list. Empty words are skipped. No catalogue yet gives
    // an empty map.
    std::optional<ScoreMap> ScoreWords(const std::vector<std::string>& words, const PackIndex::Scan& scan);
    // The same summed into an existing map, whose entries keep their places and which gains the
    // newly scoring packs at its end: what merging the words' own map into it would give.
    void AddScores(const std::vector<std::string>& words, const PackIndex::Scan& scan, ScoreMap& scores);

    // Prepares the index of the catalogue in use now, so that the first search after the
    // catalogue was built or replaced does not pay for it; about a tenth of building the
    // catalogue itself. Scans prepare it anyway when it is missing or stale.
    void Prepare();

    // What the scorers read, each asked afresh.
    const KTDataModel::KTMetaDataModel* Catalogue() const;
    const KTDataModel::KTUserModel* Player() const;
    const KTConfigurationModel* Configuration() const;
    SearchWeights Weights() const { return SearchWeights::From(Configuration()); }
    void DebugMessage(std::string_view type, std::string_view message, std::string_view parameter) const;

  private:
    // The index of the catalogue in use, rebuilt when that catalogue has changed.
    const PackIndex& IndexFor(const KTDataModel::KTMetaDataModel& catalogue);

    SearchSources sources_;
    std::unique_ptr<PackIndex> index_;
};
