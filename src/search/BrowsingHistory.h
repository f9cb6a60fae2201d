#pragma once
// Seconds of browsing per pack, kept in the order in which each pack was first browsed: that
// order breaks ties when the longest-browsed packs are picked. A few hundred packs at most, so a
// plain list serves.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class BrowsingHistory {
  public:
    struct Entry {
        std::string subcatId;
        double seconds = 0;
    };

    // Adds to the pack's total, making it at the end when it is new.
    void Add(std::string_view id, double seconds);
    // False when the pack was not there.
    bool Remove(std::string_view id);
    bool Contains(std::string_view id) const { return Find(id) != nullptr; }
    const Entry* Find(std::string_view id) const;

    const std::vector<Entry>& Entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

  private:
    std::vector<Entry> entries_;
};
