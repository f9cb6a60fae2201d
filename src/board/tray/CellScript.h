#pragma once
// CellScript: a tray cell's one field, its piece's object. The piece's Tile::cell points back.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class CellScript : public engine::Component {
  public:
    engine::Handle<engine::Object> refTile;
};
