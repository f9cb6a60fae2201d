#pragma once
// Scores of packs by object id, kept in the order in which each pack first scored. Rankings are
// stable sorts over that order, so among equal scores the pack that scored first stays first: the
// order is part of every result, not an accident of the container.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class ScoreMap {
  public:
    struct Entry {
        std::string id;
        std::int32_t score = 0;
    };

    // Adds to the pack's score, making its entry at the end when it has none (also for 0).
    void Add(std::string_view id, std::int32_t points);
    bool Contains(std::string_view id) const { return index_.find(std::string(id)) != index_.end(); }
    // The score, or 0 for a pack with no entry.
    std::int32_t ScoreOf(std::string_view id) const;
    // Removes the pack's entry; the others keep their order.
    void Erase(std::string_view id);

    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // The entries whose score is above the floor, highest first, equal scores in entry order, at
    // most `limit` of them.
    ScoreMap Ranked(std::int32_t floor, std::size_t limit) const;

  private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

namespace Utility {

// Adds every score of the source to the destination's entry for the same pack; packs the
// destination lacks are appended in the source's order. Gives the destination.
ScoreMap& MergeDictionaries(const ScoreMap& source, ScoreMap& destination);

}  // namespace Utility
