/*
 * Works out how a piece and the shadow in its tray cell look after quarter turns, wrapping the
 * count before it picks a case. For an animated turn, TurnEveryMember stores the new turn in the
 * members first, and the header's tweens then move the touched object.
 */
#include "board/pieces/Tile.h"

#include "board/BoardGrid.h"
#include "engine/draw/Shadow.h"

void Tile::ApplyRotation() {
    transform().setLocalRotationZ(AngleFor(rotation));
    if (engine::Object* c = cell.get())
        if (auto* shadow = c->get<engine::Shadow>()) shadow->setEffectDistance(CellShadowDistance(rotation));
}

// Turning (7, 7) by -90 degrees gives (7, -7), the screen offset of an unturned cell.
glm::vec2 Tile::CellShadowDistance(int rotation) {
    switch (board::NormalTurns(rotation)) {
        case 1:
            return {kCellShadowOffset, kCellShadowOffset};
        case 2:
            return {-kCellShadowOffset, kCellShadowOffset};
        case 3:
            return {-kCellShadowOffset, -kCellShadowOffset};
        default:
            return {kCellShadowOffset, -kCellShadowOffset};
    }
}

glm::vec3 Tile::TurnedOffset(glm::vec3 offset, int rotation) {
    switch (board::NormalTurns(rotation)) {
        case 1:
            return {offset.x, -offset.y, 0};
        case 2:
            return {-offset.x, -offset.y, 0};
        case 3:
            return {-offset.x, offset.y, 0};
        default:
            return offset;
    }
}

int Tile::TurnEveryMember() {
    const int next = rotation + 1;
    for (Tile* member : object().getAllInChildren<Tile>(true)) member->rotation = board::NormalTurns(next);
    // From turn 3 the members store 0 but 4 is returned, so the tween runs on to -360 degrees
    // instead of back to 0.
    return next;
}
