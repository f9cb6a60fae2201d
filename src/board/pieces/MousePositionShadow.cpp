/*
 * Moves a piece's shadow clone between two parents and offsets. A lift hangs an existing clone
 * below the touched piece at the lifted offset, and a landing parks it in the piece's group. The
 * clone is found through the tile's shadowRef, which CreateShadow fills when a lift finds it
 * empty. A new clone sorts one below its piece.
 */
#include "board/pieces/MousePositionShadow.h"

#include <string>

#include "board/Board.h"
#include "board/pieces/Tile.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Image.h"

Tile* MousePositionShadow::TileHere() {
    return object().get<Tile>();
}

bool MousePositionShadow::ShadowsOn() const {
    const Board* board = object().getInParent<Board>(true);
    return !board || board->shadowsSupported;
}

void MousePositionShadow::OnMousePositionActive() {
    if (!ShadowsOn()) return;
    Tile* tile = TileHere();
    if (!tile) return;
    if (!tile->shadowRef) {
        CreateShadow();
        return;
    }
    engine::Object* clone = tile->shadowRef.get();
    // A clone that is switched off is left alone, and the members' clones with it.
    if (!clone->activeSelf()) return;
    const glm::vec3 lifted = Tile::TurnedOffset(tile->offsetShadow, tile->rotation);
    // The members hang below the touched piece: each one's clone lies beside it at the same offset.
    for (Tile* member : object().getAllInChildren<Tile>(true)) {
        if (member == tile) continue;
        // The member's own place plus the offset: a member at (100, 0) with an offset of (8, -8)
        // gets its clone at (108, -8).
        if (engine::Object* memberClone = member->shadowRef.get())
            memberClone->transform().setLocalPosition(member->transform().localPosition() + lifted);
    }
    // The parent changes before the position is set, because the local position and the zero turn
    // count from the new parent.
    if (clone->parent() != &object()) clone->setParent(&object(), engine::Keep::World);
    clone->transform().setLocalPosition(lifted);
    clone->transform().setLocalRotationZ(0);
}

void MousePositionShadow::OnMousePositionDeactive() {
    Tile* tile = TileHere();
    if (!tile || !ShadowsOn()) return;
    engine::Object* clone = tile->shadowRef.get();
    engine::Object* group = object().parent();
    if (!clone || !group) return;
    // Parked only once it hangs below the piece (a lifted shadow); one in its group already stays.
    if (clone->parent() == &object()) clone->setParent(group, engine::Keep::World);
    clone->setAsFirstSibling();
}

void MousePositionShadow::CreateShadow() {
    Tile* tile = TileHere();
    if (!tile) return;
    engine::Object& piece = object();
    engine::Object& clone = piece.createChild(std::to_string(tile->id) + " Clone");
    clone.setLayer(piece.layer());
    clone.transform().setSize(piece.transform().size());
    if (auto* image = piece.get<engine::Image>()) {
        auto& copy = clone.add<engine::Image>();
        copy.setTexture(image->texture());
        copy.setRaycastTarget(false);
    }
    clone.transform().setLocalPosition(Tile::TurnedOffset(tile->offset, tile->rotation));
    clone.transform().setLocalScale(glm::vec3(1));
    // Stored before MakeAllBlack at the end, which finds the clone through this handle and would
    // otherwise do nothing.
    tile->shadowRef = clone.handle();
    Board* board = piece.getInParent<Board>(true);
    // A clone made during a lift takes the current lift order, so piece and shadow are raised
    // together; without a board both get the resting order.
    const int order = board ? board->LiftOrder().Current() : board::LiftSortOrder::kResting;
    auto* canvas = piece.get<engine::Canvas>();
    if (!canvas) canvas = &piece.add<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(order);
    auto& cloneCanvas = clone.add<engine::Canvas>();
    cloneCanvas.setOverrideSorting(true);
    cloneCanvas.setSortingOrder(order - 1);
    MakeAllBlack();
}

void MousePositionShadow::MakeAllBlack() {
    Tile* tile = TileHere();
    engine::Object* clone = tile ? tile->shadowRef.get() : nullptr;
    if (!clone) return;
    for (engine::Image* image : clone->getAllInChildren<engine::Image>(true))
        image->setColor(engine::Color::FromFloat(0, 0, 0, kShadowAlpha));
}
