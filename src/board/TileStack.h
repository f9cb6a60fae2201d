#pragma once
// The pieces lying in one cell of the extended grid (or in the tray stack), by piece id, in
// arrival order, bottom first. What lies under a piece decides which groups a drop pushes down.
#include <algorithm>
#include <vector>

namespace board {

struct TileStack {
    std::vector<int> tiles;

    int Count() const { return static_cast<int>(tiles.size()); }
    int operator[](int position) const { return tiles[static_cast<std::size_t>(position)]; }
    bool Contains(int piece) const { return std::find(tiles.begin(), tiles.end(), piece) != tiles.end(); }
    void Add(int piece) { tiles.push_back(piece); }
    // Removes the first occurrence; a piece that is not there changes nothing.
    void Remove(int piece) {
        auto it = std::find(tiles.begin(), tiles.end(), piece);
        if (it != tiles.end()) tiles.erase(it);
    }
};

}  // namespace board
