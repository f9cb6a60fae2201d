/*
 * Keeps scores in a vector, in entry order, beside a hash index from pack id to vector position.
 * Add and Erase change both together, so that index_[entries_[i].id] is i after either returns.
 * Ranked and MergeDictionaries build their results through Add and so keep that rule without
 * touching the index.
 */
#include "search/ScoreMap.h"

#include <algorithm>

#include "search/ScoreArithmetic.h"

void ScoreMap::Add(std::string_view id, std::int32_t points) {
    auto [it, made] = index_.try_emplace(std::string(id), entries_.size());
    if (made) {
        entries_.push_back({std::string(id), points});
        return;
    }
    std::int32_t& score = entries_[it->second].score;
    score = search_math::WrappingAdd(score, points);
}

std::int32_t ScoreMap::ScoreOf(std::string_view id) const {
    auto it = index_.find(std::string(id));
    return it == index_.end() ? 0 : entries_[it->second].score;
}

void ScoreMap::Erase(std::string_view id) {
    auto it = index_.find(std::string(id));
    if (it == index_.end()) return;
    // Copied out first, because erasing from the index invalidates the iterator.
    const std::size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    // Entries behind the gap have moved down one: erase b from a, b, c and c's position goes from
    // 2 to 1.
    for (std::size_t i = at; i < entries_.size(); ++i) index_[entries_[i].id] = i;
}

ScoreMap ScoreMap::Ranked(std::int32_t floor, std::size_t limit) const {
    std::vector<const Entry*> kept;
    for (const Entry& e : entries_)
        if (e.score > floor) kept.push_back(&e);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Entry* a, const Entry* b) { return a->score > b->score; });
    if (kept.size() > limit) kept.resize(limit);
    ScoreMap ranked;
    for (const Entry* e : kept) ranked.Add(e->id, e->score);
    return ranked;
}

namespace Utility {

ScoreMap& MergeDictionaries(const ScoreMap& source, ScoreMap& destination) {
    for (const auto& entry : source.Entries()) destination.Add(entry.id, entry.score);
    return destination;
}

}  // namespace Utility
