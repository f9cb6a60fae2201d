/*
 * Runs word searches over the catalogue through a prepared index. Each scan asks the sources for
 * the current catalogue, has IndexFor reuse or rebuild the index, and sums every word's scores
 * into one map; without a catalogue nothing is scored.
 */
#include "search/CatalogueSearch.h"

#include "catalogue/KTMetaDataModel.h"
#include "platform/Log.h"
#include "platform/Utf16.h"

const KTDataModel::KTMetaDataModel* CatalogueSearch::Catalogue() const {
    // The sources are optional callbacks: one that is not set reads as null, just like one with
    // nothing to give yet.
    return sources_.catalogue ? sources_.catalogue() : nullptr;
}

const KTDataModel::KTUserModel* CatalogueSearch::Player() const {
    return sources_.player ? sources_.player() : nullptr;
}

const KTConfigurationModel* CatalogueSearch::Configuration() const {
    return sources_.configuration ? sources_.configuration() : nullptr;
}

void CatalogueSearch::DebugMessage(std::string_view type, std::string_view message,
                                   std::string_view parameter) const {
    // The log line leaves the parameter out; only the callback receives it.
    spdlog::warn("~~~{}: {}", type, message);
    if (sources_.debugMessage) sources_.debugMessage(type, message, parameter);
}

const PackIndex& CatalogueSearch::IndexFor(const KTDataModel::KTMetaDataModel& catalogue) {
    // A rebuild destroys the former index, so a reference returned earlier must not outlive the
    // scan it was fetched for.
    if (!index_ || !index_->IsFor(catalogue)) index_ = std::make_unique<PackIndex>(catalogue);
    return *index_;
}

void CatalogueSearch::Prepare() {
    if (const KTDataModel::KTMetaDataModel* catalogue = Catalogue()) IndexFor(*catalogue);
}

std::optional<ScoreMap> CatalogueSearch::ScoreWords(const std::vector<std::string>& words,
                                                    const PackIndex::Scan& scan) {
    if (words.empty()) return std::nullopt;
    ScoreMap scores;
    AddScores(words, scan, scores);
    return scores;
}

void CatalogueSearch::AddScores(const std::vector<std::string>& words, const PackIndex::Scan& scan,
                                ScoreMap& scores) {
    const KTDataModel::KTMetaDataModel* catalogue = Catalogue();
    if (!catalogue || words.empty()) return;
    const PackIndex& index = IndexFor(*catalogue);
    // Read once per call, so that all the words are weighed by the same settings.
    const SearchWeights weights = Weights();
    for (const std::string& word : words) {
        if (word.empty()) continue;  // nothing to find: a lone accent mark typed or tagged
        index.ScoreWord(platform::text::ToUtf16(word), scan, weights, scores);
    }
}
