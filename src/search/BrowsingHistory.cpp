/*
 * Keeps browsing totals in a list searched from the front by id. Add sums into an existing entry,
 * which keeps ids unique.
 */
#include "search/BrowsingHistory.h"

#include <algorithm>

void BrowsingHistory::Add(std::string_view id, double seconds) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.subcatId == id; });
    if (it == entries_.end()) {
        entries_.push_back({std::string(id), seconds});
        return;
    }
    it->seconds += seconds;
}

bool BrowsingHistory::Remove(std::string_view id) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.subcatId == id; });
    if (it == entries_.end()) return false;
    // The others keep their order; a pack browsed again after this joins at the end.
    entries_.erase(it);
    return true;
}

const BrowsingHistory::Entry* BrowsingHistory::Find(std::string_view id) const {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.subcatId == id; });
    // Points into the vector, so it must not be kept across Add, Remove or clear.
    return it == entries_.end() ? nullptr : &*it;
}
