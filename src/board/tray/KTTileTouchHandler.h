#pragma once
// KTTileTouchHandler: a tray cell's drag. It is responsible for telling a scroll of the tray from a
// pull: a drag that starts mostly up or down is the tray's (handed on to its scroll view); any
// other brings the cell's piece out under the finger, where the same finger's drag on the board
// takes it over (the gesture dispatcher gives that drag to the pulled piece). When the finger lifts
// before the board's drag took the piece, the piece goes back into its cell.
#include "engine/core/Component.h"
#include "engine/ui/events/Handlers.h"

class Tile;

class KTTileTouchHandler : public engine::Component, public engine::DragHandler {
  public:
    // A drag is the tray's when its travel is this many pixels more up or down than sideways.
    static constexpr float kVerticalBias = 2;

    bool isVerticalDrag = false;

    void onBeginDrag(engine::PointerEvent& event) override;
    void onDrag(engine::PointerEvent& event) override;
    void onEndDrag(engine::PointerEvent& event) override;

  private:
    Tile* Piece() const;
    void Pull(Tile& tile, const engine::PointerEvent& event);
    void PutBack(Tile& tile);
};
