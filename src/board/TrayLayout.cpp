/*
 * Works out the tray's order and cell positions without moving anything; RepositionCells returns a
 * plan for the caller to apply.
 */
#include "board/TrayLayout.h"

#include <cmath>
#include <utility>

namespace board {

int FirstTraySlotInView(float anchoredY) {
    const float slots = anchoredY / kTrayVerticalSpacing;
    // A scroll far out of range is still one screen's worth of slots past the list.
    if (!std::isfinite(slots) || std::fabs(slots) > 1.0e6f) return slots < 0 ? -1000000 : 1000000;
    // Truncates toward zero: 400 / 180 = 2.2 gives slot 2, and -100 gives 0.
    return static_cast<int>(slots);
}

void ShuffleTray(std::vector<int>& cells, engine::Random& random) {
    for (int p = static_cast<int>(cells.size()) - 1; p >= 1; --p) {
        const int q = random.range(0, p + 1);
        std::swap(cells[static_cast<std::size_t>(p)], cells[static_cast<std::size_t>(q)]);
    }
}

TrayRelayout RepositionCells(const std::vector<bool>& shown, float anchoredY) {
    TrayRelayout layout;
    const int first = FirstTraySlotInView(anchoredY);
    int slot = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // A hidden cell uses no slot, so the cells after it move up but keep their list index.
        if (!shown[i]) continue;
        // Both ends count: with first at 2, slots 2 to 10 glide.
        const bool glide = slot >= first && slot <= first + kTrayAnimatedSlots;
        layout.cells.push_back({static_cast<int>(i), TraySlotY(slot), glide});
        ++slot;
    }
    layout.contentHeight = TrayContentHeight(slot > 0 ? slot : static_cast<int>(shown.size()));
    return layout;
}

}  // namespace board
