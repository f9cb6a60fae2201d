/*
 * Turns a piece's touch events into lifts, drops and quarter turns of its whole group. A lift asks
 * MayMove, registers the group with the finger and raises it above the resting pieces; a drop
 * either returns a lone piece to the tray or starts a glide. Glide and turn both end in
 * OnTileSnapAnimationCompleted, which has the group filed, releases it from the registry and
 * starts a queued turn. registeredGroup_ spans the stretch from attach to detach, and inFlight_
 * the part where a tween moves the group.
 */
#include "board/pieces/KTTileHandler.h"

#include <string>

#include "board/Board.h"
#include "board/SnapTarget.h"
#include "board/pieces/MousePositionShadow.h"
#include "board/pieces/Tile.h"
#include "board/tray/FBListViewController.h"
#include "board/view/KTInputManager.h"
#include "core/GameDirector.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Image.h"
#include "engine/draw/Shadow.h"
#include "services/SoundFxManager.h"

namespace {

constexpr float kLockedFadeOutSeconds = 0.6f;
constexpr float kLockedFadeInSeconds = 0.1f;

engine::Canvas& CanvasOf(engine::Object& o) {
    auto* canvas = o.get<engine::Canvas>();
    if (!canvas) canvas = &o.add<engine::Canvas>();
    canvas->setOverrideSorting(true);
    return *canvas;
}

SoundFxManager* Sound(engine::World& world) {
    GameDirector* hub = GameDirector::Instance(world);
    return hub ? hub->soundManager() : nullptr;
}

}  // namespace

void KTTileHandler::onEnable() {
    OnDragBegin.subscribe(this, &KTTileHandler::HandleOnDragBegin);
    OnDragEnd.subscribe(this, &KTTileHandler::HandleOnDragEnd);
    OnTap.subscribe(this, &KTTileHandler::HandleOnTap);
    OnFingerUp.subscribe(this, &KTTileHandler::HandleOnFingerUp);
    OnFingerDown.subscribe(this, &KTTileHandler::HandleOnFingerDown);
}

void KTTileHandler::onDisable() {
    // This replaces the touch component's own switch-off: a piece hidden by its own drop (back into
    // the tray) is in the middle of that drop's end, which must not be raised again.
    OnDragBegin.unsubscribe(this, &KTTileHandler::HandleOnDragBegin);
    OnDragEnd.unsubscribe(this, &KTTileHandler::HandleOnDragEnd);
    OnTap.unsubscribe(this, &KTTileHandler::HandleOnTap);
    OnFingerUp.unsubscribe(this, &KTTileHandler::HandleOnFingerUp);
    OnFingerDown.unsubscribe(this, &KTTileHandler::HandleOnFingerDown);
}

Tile* KTTileHandler::TileHere() {
    return object().get<Tile>();
}

Board* KTTileHandler::BoardHere() {
    if (!board_) board_ = object().getInParent<Board>(true);
    return board_.get();
}

void KTTileHandler::SetMainCameraDepth(float depth) {
    if (engine::Camera* camera = engine::Camera::main(world())) camera->setDepth(depth);
}

void KTTileHandler::SetCanvasSort(int order) {
    Board* board = BoardHere();
    IKTPuzzleHost* host = board ? board->Host() : nullptr;
    if (engine::Canvas* sort = host ? host->CanvasSort() : nullptr) sort->setSortingOrder(order);
}

// The shared gate for lifts and turns. It refuses a group that is already attached to a finger,
// this piece's own included, so a caller must ask before attaching, and a landing must detach
// before the next turn.
bool KTTileHandler::MayMove(Tile& tile) {
    Board* board = BoardHere();
    if (!board || !board->HasState() || !board->IsMapped()) return false;
    if (IKTPuzzleHost* host = board->Host()) {
        if (host->GameCompleted() || !host->PowerUpAnimationCompleted()) return false;
    }
    const int group = board->State().Piece(tile.id).group;
    if (KTInputManager* view = KTInputManager::Instance(world()))
        if (view->GroupAlreadyAttachedToFinger(group)) return false;
    // The lock names its group as text, hence the conversion; the locked frame can be neither
    // lifted nor turned.
    if (board->BordersLocked() && board->LockGroupName() == std::to_string(group)) return false;
    // A group on its way to its cells lands first.
    const board::PieceState& state = board->State().Piece(tile.id);
    return !(state.held && state.place == board::PiecePlace::Board);
}

void KTTileHandler::HandleOnDragBegin(KTTouchHandler* /*sender*/) {
    Tile* tile = TileHere();
    Board* board = BoardHere();
    if (!tile || !board || !MayMove(*tile)) {
        // BeginDrag has already switched dragging on; switching it off is the refusal, and keeps
        // later moves and the drag end from reaching the piece.
        SetDragging(false);
        return;
    }
    SetDragging(true);
    // Kept from the lift, because the landing files the group before detaching it, and the piece
    // may have another group number by then.
    registeredGroup_ = board->State().Piece(tile->id).group;
    if (KTInputManager* view = KTInputManager::Instance(world())) view->AttachGroupToFinger(registeredGroup_);
    if (board->fetchedTile.get() == tile) board->fetchedTile.reset();
    DragBegin(*tile, *board);
}

void KTTileHandler::DragBegin(Tile& tile, Board& board) {
    SetMainCameraDepth(kLiftedCameraDepth);
    board.SetZAxisOnDragBegin(object());
    board.SetTilesOnTempPosition(object());
    SetCanvasSort(CanvasSortOder + 1);
    // Must precede the shadow step at the end, since a newly made clone takes its order from the
    // lift order's current value. Clones go one below their pieces, so a shadow lies under its
    // piece.
    const int order = board.LiftOrder().OnLift();
    for (Tile* member : board.GroupTiles(board.State().Piece(tile.id).group)) {
        CanvasOf(member->object()).setSortingOrder(order);
        if (engine::Object* clone = member->shadowRef.get()) CanvasOf(*clone).setSortingOrder(order - 1);
    }
    board.SelectGroup(object());
    glm::vec3 p = transform().localPosition();
    p.z -= kLiftDistance;
    transform().setLocalPosition(p);
    // Comes after the regrouping, because it looks for the members among this piece's children.
    if (auto* shadow = object().get<MousePositionShadow>()) shadow->OnMousePositionActive();
}

void KTTileHandler::HandleOnDragEnd(KTTouchHandler* /*sender*/) {
    Board* board = BoardHere();
    Tile* tile = TileHere();
    if (!board || !tile) return;
    IKTPuzzleHost* host = board->Host();
    if (host) host->SetIsPiece(false);
    SetMainCameraDepth(kRestingCameraDepth);
    // The tray is tried first: a piece that goes back there needs no snap target and no glide, so
    // the rest is skipped. Dragging is then cleared by EndDrag, once this handler returns.
    if (TileDroppedInInventory()) {
        // Pairs the OnLift of DragBegin, as the last line of the glide path does.
        if (board->LiftOrder().OnDrop()) SetCanvasSort(board::LiftSortOrder::kAboveResting);
        return;
    }
    CanvasOf(object()).setSortingOrder(board::LiftSortOrder::kResting);
    if (engine::Object* clone = tile->shadowRef.get())
        CanvasOf(*clone).setSortingOrder(board::LiftSortOrder::kResting - 1);
    for (Tile* member : object().getAllInChildren<Tile>(true)) {
        if (member == tile) continue;
        CanvasOf(member->object()).setSortingOrder(board::LiftSortOrder::kResting);
        if (engine::Object* clone = member->shadowRef.get())
            CanvasOf(*clone).setSortingOrder(board::LiftSortOrder::kResting - 1);
    }
    SetDragging(false);
    const glm::vec3 target = GetSnapPosition(false);
    inFlight_ = true;
    engine::tween(object())
        .moveLocal(target, kGlideSeconds)
        .ease(engine::Ease::OutQuad)
        .then(this, &KTTileHandler::OnTileSnapAnimationCompleted);
    if (FBListViewController* tray = host ? host->InventoryTiles() : nullptr) tray->RepositionCells();
    if (board->shadowsSupported) {
        // The resting shadow, to the lower right on screen whatever the turn: the clones hang in the
        // touched piece's turned frame while it glides.
        const glm::vec3 resting = Tile::TurnedOffset(tile->offset, tile->rotation);
        // The touched piece's clone is its child, so the offset alone places it; a member's clone
        // lies beside the member and needs the member's position added.
        if (engine::Object* clone = tile->shadowRef.get()) clone->transform().setLocalPosition(resting);
        for (Tile* member : object().getAllInChildren<Tile>(true)) {
            if (member == tile) continue;
            if (engine::Object* clone = member->shadowRef.get())
                clone->transform().setLocalPosition(member->transform().localPosition() + resting);
        }
    }
    if (board->LiftOrder().OnDrop()) SetCanvasSort(board::LiftSortOrder::kAboveResting);
}

bool KTTileHandler::TileDroppedInInventory() {
    Board* board = BoardHere();
    Tile* tile = TileHere();
    IKTPuzzleHost* host = board ? board->Host() : nullptr;
    if (!board || !tile || !host || !board->HasState()) return false;
    if (!host->IsDroppedOnInventory(FingerPos())) return false;
    const board::BoardState& state = board->State();
    // Joined pieces stay out of the tray: a group of two let go over it gets false here and glides
    // on the board instead.
    if (state.Members(state.Piece(tile->id).group).size() != 1) return false;
    board->ReturnToTray(*tile);
    // No glide follows on this path, so the group is detached here rather than at a landing.
    if (KTInputManager* view = KTInputManager::Instance(world())) view->DetachGroupToFinger(registeredGroup_);
    registeredGroup_ = -1;
    if (SoundFxManager* sound = Sound(world())) sound->PlayDragPieceIn();
    return true;
}

glm::vec3 KTTileHandler::GetSnapPosition(bool willRotate) {
    Board* board = BoardHere();
    Tile* tile = TileHere();
    if (!board || !tile) return transform().localPosition();
    const glm::vec2 at = board->BoardPoint(transform().worldPosition());
    return board::GetSnapPosition(board->Grid(), at, tile->rotation, willRotate);
}

void KTTileHandler::OnTileSnapAnimationCompleted() {
    Board* board = BoardHere();
    if (!board) return;
    inFlight_ = false;
    if (auto* shadow = object().get<MousePositionShadow>()) shadow->OnMousePositionDeactive();
    if (IKTPuzzleHost* host = board->Host())
        host->OnTileSnapped(object());
    else
        board->SettleDroppedGroup(object());
    // Detached before the queued turn below: MayMove refuses an attached group, so in the other
    // order Rotate would refuse the turn.
    if (KTInputManager* view = KTInputManager::Instance(world())) view->DetachGroupToFinger(registeredGroup_);
    registeredGroup_ = -1;
    board->PlaceInSortGroup(object());
    if (queue_.OnSnapCompleted()) Rotate();
}

void KTTileHandler::HandleOnFingerDown(KTTouchHandler* sender) {
    // Recorded before the lock checks, since the finger up measures its tap from here whether or
    // not the piece is locked.
    if (sender) FingerDownInitialPosition = sender->FingerPos();
    Tile* tile = TileHere();
    Board* board = BoardHere();
    if (!tile || !board || !board->BordersLocked() || !board->HasState()) return;
    const int group = board->State().Piece(tile->id).group;
    if (board->LockGroupName() != std::to_string(group)) return;
    board->longPressTiles = tile;
    board->longPress = true;
    FadeGroup(group, 0, kLockedFadeOutSeconds);
}

void KTTileHandler::HandleOnFingerUp(KTTouchHandler* sender) {
    // A finger down at (100, 100) and up at (103, 104) has moved 5 pixels, which counts as a tap
    // and asks for one more quarter turn. On the locked frame MayMove then refuses it.
    if (sender && board::IsTap(FingerDownInitialPosition, sender->FingerPos()))
        SetRotationQueue(RotationQueue() + 1);
    Board* board = BoardHere();
    if (!board || !board->longPress) return;
    // Works from the board's record, not from this piece, so a finger lifted off another piece
    // also brings the frame back.
    if (Tile* pressed = board->longPressTiles.get()) FadeGroup(pressed->groupId, 1, kLockedFadeInSeconds);
    board->longPress = false;
    board->longPressTiles.reset();
}

void KTTileHandler::HandleOnTap(KTTouchHandler* /*sender*/) {
    // Turns come from the finger up, which knows how far the finger went.
}

void KTTileHandler::FadeGroup(int group, float alpha, float seconds) {
    Board* board = BoardHere();
    if (!board) return;
    for (Tile* member : board->GroupTiles(group))
        if (auto* image = member->object().get<engine::Image>())
            engine::tween(member->object()).fade(*image, alpha, seconds);
}

void KTTileHandler::SetRotationQueue(int value) {
    // True means a turn is to start now; otherwise the count waits in the queue until
    // OnTileSnapAnimationCompleted asks for the next one.
    if (queue_.SetRotationQueue(value)) Rotate();
}

void KTTileHandler::Rotate() {
    Tile* tile = TileHere();
    Board* board = BoardHere();
    if (!tile || !board || !board->rotationEnabled || !board->HasState() ||
        !board->State().OnBoard(tile->id) || !MayMove(*tile)) {
        // No tween runs, so no landing will report back; the queue has to hear of the refusal
        // here.
        queue_.OnTurnRefused();
        return;
    }
    registeredGroup_ = board->State().Piece(tile->id).group;
    if (KTInputManager* view = KTInputManager::Instance(world())) view->AttachGroupToFinger(registeredGroup_);
    SetMainCameraDepth(kLiftedCameraDepth);
    board->SetTilesOnTempPosition(object());
    board->SelectGroup(object());
    SetMainCameraDepth(kRestingCameraDepth);
    // The tile still has its old rotation here, so true asks for the lattice of the turn to come.
    // ApplyRotation needs the target up front, as it turns and glides in one go.
    const glm::vec3 target = GetSnapPosition(true);
    inFlight_ = true;
    tile->ApplyRotation(target, this, &KTTileHandler::OnTileSnapAnimationCompleted);
}

void KTTileHandler::ResetForRestart() {
    // SetDragging rather than EndDrag: no drag end is raised, so the piece is not dropped or sent
    // gliding.
    if (Dragging()) SetDragging(false);
    queue_ = {};
    registeredGroup_ = -1;
    inFlight_ = false;
    isPieceFetched = false;
}
