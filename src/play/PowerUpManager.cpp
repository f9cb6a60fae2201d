/*
 * Filters the tray to border pieces on request and runs the collect power-up as a chain of tweens,
 * timers and routines. StartCollect locks the board and sends each loose piece flying; Landed
 * hands each one over to GamePlayManager as it arrives. Meanwhile ResetCellsInInventory keeps
 * laying out the tray until MarkPowerUpAnimationAsComplete sets its flag, then sets shouldStart,
 * which releases ReturnConnectedPieces. FinishReturn undoes the lock at the end, and EndCollect
 * gets there early by stopping the chain and landing what is still in flying_.
 */
#include "play/PowerUpManager.h"

#include <algorithm>

#include "board/Board.h"
#include "board/pieces/KTTileHandler.h"
#include "board/pieces/Tile.h"
#include "board/tray/FBListViewController.h"
#include "core/GameDirector.h"
#include "devtools/DevTool.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "engine/draw/Shadow.h"
#include "platform/Log.h"
#include "play/GamePlayManager.h"
#include "services/SoundFxManager.h"

namespace {

SoundFxManager* Sound(engine::World& world) {
    GameDirector* hub = GameDirector::Instance(world);
    return hub ? hub->soundManager() : nullptr;
}

Tile* TileOfCell(const engine::Handle<CellScript>& cell) {
    engine::Object* piece = cell ? cell->refTile.get() : nullptr;
    return piece ? piece->get<Tile>() : nullptr;
}

}  // namespace

GamePlayManager* PowerUpManager::Play() const {
    return object().get<GamePlayManager>();
}

Board* PowerUpManager::GetBoard() const {
    GamePlayManager* play = Play();
    return play ? play->GetBoard() : nullptr;
}

FBListViewController* PowerUpManager::Tray() const {
    GamePlayManager* play = Play();
    return play ? play->InventoryTiles() : nullptr;
}

void PowerUpManager::ShowOnlyBorderTiles() {
    Board* board = GetBoard();
    FBListViewController* tray = Tray();
    if (!board || !board->HasState() || !tray) return;
    // Flipped only after the checks above, so a tap before the board is ready leaves the filter as
    // it was.
    _onlyBorderTiles = !_onlyBorderTiles;
    const board::BoardState& state = board->State();
    for (const engine::Handle<CellScript>& cell : tray->Cells()) {
        Tile* tile = TileOfCell(cell);
        // Cells with no tile, or whose piece is no longer in the tray, are left untouched in both
        // directions.
        if (!tile || !state.InTray(tile->id)) continue;
        engine::Object& cellObject = cell->object();
        auto* image = cellObject.get<engine::Image>();
        if (_onlyBorderTiles) {
            if (state.Grid().IsBorderPiece(tile->id)) continue;
            if (image) image->setEnabled(false);
            cellObject.setActive(false);
        } else {
            cellObject.setActive(true);
            if (image) image->setEnabled(true);
            if (auto* shadow = cellObject.get<engine::Shadow>()) shadow->setEnabled(board->shadowsSupported);
        }
    }
    tray->RepositionCells();
    if (SoundFxManager* sound = Sound(world())) sound->PlayGeneralSound();
}

bool PowerUpManager::StartCollect() {
    Board* board = GetBoard();
    GamePlayManager* play = Play();
    if (collecting_ || !board || !board->HasState() || !play || !play->Loaded() || play->GameCompleted())
        return false;
    collecting_ = true;
    board->canHandle = false;
    if (engine::Object* cover = Blackout.get()) cover->setActive(true);
    // Must be false before ResetCellsInInventory starts, or its loop would end at once and release
    // the return step.
    _powerUpAnimationCompleted = false;

    board::BoardState& state = board->State();
    const engine::Object* goal = _collectionObject.get();
    const glm::vec3 goalAt = goal ? goal->transform().worldPosition() : glm::vec3(0);
    int loose = 0;
    for (int group = 0; group < state.PieceCount(); ++group) {
        // The size test comes first, so members[0] is never read from an empty group.
        const std::vector<int>& members = state.Members(group);
        // A piece under a finger, or on its way to a cell, is the player's.
        if (members.size() != 1 || !state.OnBoard(members[0]) || state.Piece(members[0]).held) continue;
        Tile* tile = board->TileById(members[0]);
        if (!tile) continue;
        ++loose;
        // The count already includes this piece, so the first waits 0.08 s. The third waits 0.24
        // s, flies 0.24 + 0.4 s and lands 0.88 s after the start.
        const float delay = static_cast<float>(loose) * kFlightStagger;
        engine::Object& piece = tile->object();
        // It counts as in the tray from now on, whatever moment a save comes.
        state.ReturnToTray(tile->id);
        // The callback holds a handle and not the pointer, because the tile may be gone by the
        // time the flight ends; Landed checks for that.
        engine::Handle<Tile> handle(tile);
        flying_.push_back(handle);
        // The piece keeps its own z, so the flight does not change its depth.
        const glm::vec3 to{goalAt.x, goalAt.y, piece.transform().worldPosition().z};
        engine::tween(piece)
            .move(to, delay + kFlightSeconds)
            .delay(delay)
            .ease(engine::Ease::InCubic)
            .ignoreTimeScale()
            .then(lifetime(), [this, handle] { Landed(handle); });
        engine::tween(piece)
            .scale(kCollectedScale, delay + kFlightSeconds)
            .delay(delay)
            .ease(engine::Ease::InCubic)
            .ignoreTimeScale();
        if (engine::Object* clone = tile->shadowRef.get()) clone->destroyImmediate();
        tile->shadowRef.reset();
    }
    if (SoundFxManager* sound = Sound(world()); sound && loose > 0) {
        if (loose <= kShortSoundPieces)
            sound->PlayDrawBackShort();
        else
            sound->PlayDrawBackLong();
    }
    startRoutine(&PowerUpManager::ResetCellsInInventory);
    // With three loose pieces the flag is set after 0.24 + 0.8 = 1.04 s, and the routine above,
    // which looks every 0.8 s, sees it at about 1.6 s. With none loose the wait is still 0.8 s and
    // the return step follows all the same.
    invoke(&PowerUpManager::MarkPowerUpAnimationAsComplete,
           static_cast<float>(loose) * kFlightStagger + kRelayoutSeconds);
    // Still true from an earlier collect that ran to its end. Left so, the routine started next
    // would skip its wait.
    shouldStart = false;
    startRoutine(&PowerUpManager::ReturnConnectedPieces);
    return true;
}

void PowerUpManager::Landed(engine::Handle<Tile> handle) {
    Tile* tile = handle.get();
    // Erased before the null check, so a tile that has been destroyed leaves the list too.
    flying_.erase(std::remove(flying_.begin(), flying_.end(), handle), flying_.end());
    if (!tile) return;
    // Needed when EndCollect lands a piece in mid-flight: its tweens would otherwise go on moving
    // and shrinking it after the reset.
    engine::stopTweens(tile->object());
    if (GamePlayManager* play = Play()) play->TileCollected(*tile);
    ResetScale(*tile);
}

void PowerUpManager::ResetScale(Tile& tile) {
    // Undoes the shrink to 0.5 made during the flight, so the piece has its full size when it is
    // next shown.
    tile.object().transform().setLocalScale(glm::vec3(1));
    tile.object().setActive(false);
}

engine::Routine PowerUpManager::ResetCellsInInventory() {
    while (!_powerUpAnimationCompleted) {
        if (FBListViewController* tray = Tray()) tray->RepositionCells();
        co_await seconds(kRelayoutSeconds);
    }
    shouldStart = true;
}

void PowerUpManager::MarkPowerUpAnimationAsComplete() {
    _powerUpAnimationCompleted = true;
    if (FBListViewController* tray = Tray()) tray->RepositionCells();
}

engine::Routine PowerUpManager::ReturnConnectedPieces() {
    while (!shouldStart) co_await seconds(kReturnPollSeconds);
    // With a DevTool present the end of the collect is left to it, and collecting_ stays true
    // until FinishReturn is called.
    if (DevTool* devTool = DevTool::Instance(world()))
        devTool->TestReturnFeature();
    else
        FinishReturn();
}

void PowerUpManager::FinishReturn() {
    if (Board* board = GetBoard()) board->canHandle = true;
    if (engine::Object* cover = Blackout.get()) cover->setActive(false);
    collecting_ = false;
}

void PowerUpManager::EndCollect() {
    if (!collecting_) return;
    // Routines and pending calls go first, so none of them can set the flags or begin the return
    // step after this method has finished.
    stopAllRoutines();
    if (DevTool* devTool = DevTool::Instance(world())) devTool->StopReturn();
    cancelInvoke();
    // Landed erases from flying_, which would break a loop running over that same list, so the
    // loop uses a copy.
    const std::vector<engine::Handle<Tile>> flying = flying_;
    for (const engine::Handle<Tile>& tile : flying) Landed(tile);
    flying_.clear();
    _powerUpAnimationCompleted = true;
    shouldStart = false;
    FinishReturn();
}

void PowerUpManager::onDestroy() {
    flying_.clear();
}
