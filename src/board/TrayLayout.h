#pragma once
// The piece tray's order and layout arithmetic: the tray keeps its cells in one list (the display
// order of the shown ones), shuffled once after the cut, and lays the shown cells out one below
// the other from the top, animating only those near the scroll position. The tray component feeds
// in which cells are shown and the content's scroll position, and moves the cells as told.
#include <vector>

#include "engine/core/Random.h"

namespace board {

inline constexpr float kTrayVerticalSpacing = 180;  // distance between cell slots
inline constexpr float kTrayStartPosition = 20;
inline constexpr float kTrayTileOffset = 120;
// Slots from the first one in view on that glide into place; the others jump.
inline constexpr int kTrayAnimatedSlots = 8;
inline constexpr float kTrayGlideSeconds = 0.3f;

// The local y of slot s (shown cells counted in tray order from 0): -100 - 180s.
inline constexpr float TraySlotY(int slot) {
    return kTrayStartPosition - static_cast<float>(slot) * kTrayVerticalSpacing - kTrayTileOffset;
}

// The content height for that many cells.
inline constexpr float TrayContentHeight(int cells) {
    return kTrayStartPosition + kTrayVerticalSpacing * static_cast<float>(cells);
}

// The first slot in view for the content's anchored y.
int FirstTraySlotInView(float anchoredY);

// Random order of the list: from the last position down to 1, each swaps with a position drawn
// uniformly from 0 to itself.
void ShuffleTray(std::vector<int>& cells, engine::Random& random);

struct TrayCellPlacement {
    int cell;  // the list position
    float y;
    bool glide;  // near the view: a 0.3 s glide, else set at once
};

struct TrayRelayout {
    std::vector<TrayCellPlacement> cells;  // the shown cells only, in order
    float contentHeight = 0;
};

// The relayout: the shown cells (shown[i] for list position i) take consecutive slots; the
// content is sized for the shown cells, or for all of them when none is shown.
TrayRelayout RepositionCells(const std::vector<bool>& shown, float anchoredY);

}  // namespace board
