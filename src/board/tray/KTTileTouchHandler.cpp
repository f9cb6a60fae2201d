/*
 * Decides what a drag on a tray cell means and moves the piece between its cell and the finger.
 * onBeginDrag either passes the drag on as a scroll or calls Pull, which raises the piece, places
 * it under the pointer and blanks the cell without deactivating it. onEndDrag then looks at the
 * piece's own handler: if the board's drag holds the piece, the cell is hidden, otherwise PutBack
 * undoes the pull. isVerticalDrag carries the choice from begin to end.
 */
#include "board/tray/KTTileTouchHandler.h"

#include <cmath>

#include "board/Board.h"
#include "board/pieces/KTTileHandler.h"
#include "board/pieces/MousePositionShadow.h"
#include "board/pieces/Tile.h"
#include "board/tray/CellScript.h"
#include "board/tray/FBListViewController.h"
#include "core/GameDirector.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Image.h"
#include "engine/draw/Shadow.h"
#include "engine/physics/BoxCollider.h"
#include "services/SoundFxManager.h"

namespace {

// The collider a piece keeps once it has been on the board, as multiples of the steps.
constexpr float kPlayedColliderWidth = 1.468f;
constexpr float kPlayedColliderHeight = 1.375f;

// Null when there is no hub, so callers test the result and simply stay silent.
SoundFxManager* Sound(engine::World& world) {
    GameDirector* hub = GameDirector::Instance(world);
    return hub ? hub->soundManager() : nullptr;
}

}  // namespace

// Null when the cell has no script, the script's handle is empty or its object carries no Tile.
Tile* KTTileTouchHandler::Piece() const {
    const auto* script = object().get<CellScript>();
    engine::Object* piece = script ? script->refTile.get() : nullptr;
    return piece ? piece->get<Tile>() : nullptr;
}

void KTTileTouchHandler::onBeginDrag(engine::PointerEvent& event) {
    isVerticalDrag = false;
    // The whole travel since the press, not its last step: at the threshold one step says little.
    const glm::vec2 travel = event.position - event.pressPosition;
    // Screen y runs down; only the sizes count.
    if (std::fabs(travel.y) - std::fabs(travel.x) > kVerticalBias) {
        // Remembered so that onEndDrag leaves the piece alone. A travel of (3, 6) gives 6 - 3 = 3,
        // above the bias of 2, and scrolls; (5, 6) gives 1 and pulls.
        isVerticalDrag = true;
        event.passOn();
        return;
    }
    Tile* tile = Piece();
    Board* board = tile ? tile->object().getInParent<Board>(true) : nullptr;
    if (!tile || !board || !board->IsMapped()) return;
    if (IKTPuzzleHost* host = board->Host())
        if (!host->PowerUpAnimationCompleted()) return;
    Pull(*tile, event);
}

void KTTileTouchHandler::Pull(Tile& tile, const engine::PointerEvent& event) {
    Board* board = tile.object().getInParent<Board>(true);
    engine::Object& piece = tile.object();
    auto* canvas = piece.get<engine::Canvas>();
    if (!canvas) canvas = &piece.add<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(board->LiftOrder().Current());
    if (auto* handler = piece.get<KTTileHandler>()) {
        handler->isPieceFetched = true;
        // Cleared here so that a true value in onEndDrag can only have been set after the pull.
        handler->SetDragging(false);
    }
    // Without a camera the piece stays at its parent's origin; with one, the world position below
    // replaces this.
    piece.transform().setLocalPosition({0, 0, 0});
    if (IKTPuzzleHost* host = board->Host()) host->SetIsPiece(true);
    board->fetchedTile = &tile;
    const engine::Camera* camera = event.pressCamera ? event.pressCamera : engine::Camera::main(world());
    if (camera) {
        const glm::vec3 w = camera->screenToWorldPoint(event.position.x, event.position.y, 0);
        piece.transform().setWorldPosition({w.x, w.y, 0});
    }
    // Activated only after it has been placed, so it does not show at its former position.
    piece.setActive(true);
    if (auto* shadow = piece.get<MousePositionShadow>()) shadow->OnMousePositionActive();
    // Only the cell's drawing is switched off. The object stays active until onEndDrag settles
    // whether the piece has left the tray.
    if (auto* image = object().get<engine::Image>()) image->setEnabled(false);
    if (auto* shadow = object().get<engine::Shadow>()) shadow->setEnabled(false);
    if (SoundFxManager* sound = Sound(world())) sound->PlayDragPieceOut();
}

void KTTileTouchHandler::onDrag(engine::PointerEvent& /*event*/) {
    // A scroll went to the scroll view whole at its begin; a pull follows the board's drag.
}

void KTTileTouchHandler::onEndDrag(engine::PointerEvent& /*event*/) {
    if (isVerticalDrag) {
        isVerticalDrag = false;
        return;
    }
    Tile* tile = Piece();
    Board* board = tile ? tile->object().getInParent<Board>(true) : nullptr;
    if (!tile || !board) return;
    engine::Object& piece = tile->object();
    if (auto* collider = piece.get<engine::BoxCollider>())
        collider->setSize({kPlayedColliderWidth * static_cast<float>(board->pieceHorizontalDistance),
                           kPlayedColliderHeight * static_cast<float>(board->pieceVerticalDistance), 0});
    auto* handler = piece.get<KTTileHandler>();
    // The board's drag has the piece, so the whole cell goes, and a later relayout closes the gap.
    if (piece.activeSelf() && handler && handler->Dragging()) {
        object().setActive(false);
        return;
    }
    PutBack(*tile);
}

void KTTileTouchHandler::PutBack(Tile& tile) {
    Board* board = tile.object().getInParent<Board>(true);
    if (auto* image = object().get<engine::Image>()) image->setEnabled(true);
    if (auto* shadow = object().get<engine::Shadow>()) shadow->setEnabled(!board || board->shadowsSupported);
    // The cell must be active before RepositionCells runs, since the tray gives slots to active
    // cells only.
    object().setActive(true);
    if (board && board->Host())
        if (FBListViewController* tray = board->Host()->InventoryTiles()) tray->RepositionCells();
    if (engine::Object* clone = tile.shadowRef.get()) clone->destroyImmediate();
    tile.shadowRef.reset();
    if (auto* handler = tile.object().get<KTTileHandler>()) handler->isPieceFetched = false;
    // Another piece may have been fetched since; its reference must survive this one's return.
    if (board && board->fetchedTile.get() == &tile) board->fetchedTile.reset();
    // A piece that really is on the board (dragged there meanwhile by another way) stays.
    if (!board || !board->HasState() || board->State().InTray(tile.id)) tile.object().setActive(false);
    if (SoundFxManager* sound = Sound(world())) sound->PlayDragPieceIn();
}
