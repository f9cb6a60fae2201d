#pragma once
// MousePositionShadow: a piece's drop shadow. It is responsible for the shadow clone (a black,
// half-transparent copy of the piece, named with "Clone", that takes no touches), which lies a few
// units to the lower right of the piece: further while the piece is lifted than while it rests,
// and always to the lower right on screen whatever the piece's turn. A piece in the tray has none.
#include "engine/core/Component.h"

class Tile;

class MousePositionShadow : public engine::Component {
  public:
    static constexpr float kShadowAlpha = 0.5f;

    // Shows the shadow as lifted (making the clone first when the piece has none).
    void OnMousePositionActive();
    // Parks the clone in the piece's tile group, first among its children (drawn under the pieces).
    void OnMousePositionDeactive();
    // Makes the clone, a child of the piece at the resting offset.
    void CreateShadow();
    // Every image of the clone black at half alpha.
    void MakeAllBlack();

  private:
    Tile* TileHere();
    bool ShadowsOn() const;
};
