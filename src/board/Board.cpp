// Board: the template's values, the grid and its stacks, the restart, and the way out after a cut
// that could not be made.
#include "board/Board.h"

#include "board/pieces/GlowEffect.h"
#include "board/pieces/KTTileHandler.h"
#include "board/pieces/MousePositionShadow.h"
#include "board/pieces/Tile.h"
#include "board/tray/FBListViewController.h"
#include "board/view/KTInputManager.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTPopupController.h"
#include "core/KTRunContext.h"
#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "engine/draw/Shadow.h"
#include "platform/Log.h"
#include "services/SoundFxManager.h"

// Copies the template's values and computes nothing from them. The margin cells depend on the
// screen and come later, in InitializeTilePositionsArray, which needs these values in place.
void Board::Configure(const board::BoardTemplate& t) {
    tileWidth = t.tileWidth;
    columns = t.columns;
    rows = t.rows;
    pieceHorizontalDistance = t.pieceHorizontalDistance;
    pieceVerticalDistance = t.pieceVerticalDistance;
    marginX = t.marginX;
    marginY = t.marginY;
    scaleFactor = t.scaleFactor;
    playAreaOffset = {t.playAreaOffsetX, t.playAreaOffsetY};
    quality = t.quality;
    pictureWidth = t.pictureWidth;
    pictureHeight = t.pictureHeight;
    colliderSize = {t.colliderWidth, t.colliderHeight};
}

void Board::awake() {
    if (GameDirector* hub = GameDirector::Instance(world())) {
        // A data folder that was set beforehand is kept; the hub's is taken only when there is
        // none.
        if (!dataDir) dataDir = hub->Context().dataDir;
        shadowsSupported = hub->shadowsSupported;
        rotationEnabled = hub->rotationEnabled;
    }
}

// Built afresh from the current fields on each call, so a grid taken before the margins are known
// does not pick them up afterwards.
board::BoardGrid Board::Grid() const {
    return board::BoardGrid{columns,
                            rows,
                            pieceHorizontalDistance,
                            pieceVerticalDistance,
                            extraHorizontalTileSpace,
                            extraVerticalTileSpace};
}

int Board::GetCurrentPositionOfTile(glm::vec2 position) const {
    return Grid().GetCurrentPositionOfTile(position);
}

void Board::InitializeTilePositionsArray() {
    // The margins are the frames' (the same rule the frames lay themselves out by), for the screen
    // the board is played on; they never change during a game.
    if (auto t = board::FindBoardTemplate(PieceCount(), quality)) {
        const engine::ScreenInfo& screen = world().screen();
        const board::ExtraTileSpace space =
            board::ExtraTileSpaceFor(*t, static_cast<float>(screen.width), static_cast<float>(screen.height));
        extraHorizontalTileSpace = space.horizontal;
        extraVerticalTileSpace = space.vertical;
    }
    // The margin lies on both sides, hence twice: 8 columns with 2 extra on each side make 12.
    // BuildState must come after the margins are set, because it passes Grid() to the new state.
    newColumns = columns + 2 * extraHorizontalTileSpace;
    newRows = rows + 2 * extraVerticalTileSpace;
    BuildState();
}

// Replaces the whole board state with a new one, so earlier groups, stacks and holds are lost.
// Rotations are passed by position, with piece id as the index; an empty handle contributes 0 so
// that the ids after it do not shift.
void Board::BuildState() {
    std::vector<int> rotations;
    rotations.reserve(tiles.size());
    for (const auto& tile : tiles) rotations.push_back(tile ? tile->rotation : 0);
    state_.emplace(Grid(), rotations);
    for (int id = 0; id < static_cast<int>(tiles.size()); ++id) SyncTileFields(id);
}

// Copies one way, from the state to the tile. The state is the authority for group and stack, so a
// change made to these tile fields alone is overwritten by the next sync.
void Board::SyncTileFields(int piece) {
    Tile* tile = TileById(piece);
    if (!tile || !state_) return;
    const board::PieceState& s = state_->Piece(piece);
    tile->groupId = s.group;
    tile->currentIndex = s.stack;
}

Tile* Board::TileById(int id) const {
    if (id < 0 || id >= static_cast<int>(tiles.size())) return nullptr;
    return tiles[static_cast<std::size_t>(id)].get();
}

Tile* Board::TileOf(const engine::Object& piece) const {
    return piece.get<Tile>();
}

engine::Object* Board::GroupObject(int group) const {
    if (group < 0 || group >= static_cast<int>(groupObjects_.size())) return nullptr;
    return groupObjects_[static_cast<std::size_t>(group)].get();
}

// Works in the board's local space, so moving or scaling the board does not change which point a
// piece is at. Depth is dropped.
glm::vec2 Board::BoardPoint(glm::vec3 world) const {
    const glm::vec3 local = transform().inverseTransformPoint(world);
    return {local.x, local.y};
}

// Also false before the state is built and for an id that is no piece, so callers need not check
// first.
bool Board::IsHeld(int piece) const {
    return state_ && state_->IsPiece(piece) && state_->Piece(piece).held;
}

// Puts every piece back to its starting condition without cutting the picture again. First each
// piece is stopped, taken out of its group, hidden and perhaps turned, and its tray cell shown;
// then the old groups are removed; last, groups, state and sort groups are built anew. Does
// nothing before the first BuildState.
void Board::Restart() {
    if (!state_) return;
    engine::Random& random = world().random();
    for (const auto& handle : tiles) {
        Tile* tile = handle.get();
        if (!tile) continue;
        engine::Object& piece = tile->object();
        // Motion is stopped first, so that no running tween or pulse goes on changing the piece
        // after it has been reset.
        StopPieceMotion(*tile);
        // Pieces return to the board before the sort groups are destroyed below; one still
        // parented under a sort group would be destroyed with it.
        piece.setParent(&object(), engine::Keep::World);
        piece.setActive(false);
        if (engine::Object* shadow = tile->shadowRef.get()) shadow->destroyImmediate();
        tile->shadowRef.reset();
        if (rotationEnabled) {
            // The new rotation must be drawn before BuildState, which reads it from the tile. The
            // cell gets the same angle, so the tray shows the piece as it will lie on the board.
            tile->rotation = random.range(0, board::kQuarterTurns);
            tile->ApplyRotation();
            if (engine::Object* cell = tile->cell.get())
                cell->transform().setLocalRotationZ(Tile::AngleFor(tile->rotation));
        }
        if (engine::Object* cell = tile->cell.get()) {
            cell->setActive(true);
            if (auto* image = cell->get<engine::Image>()) image->setEnabled(true);
            if (auto* shadow = cell->get<engine::Shadow>()) shadow->setEnabled(shadowsSupported);
        }
        if (auto* handler = piece.get<KTTileHandler>()) handler->ResetForRestart();
    }
    // The sort groups go with the tile groups and whatever shadow clones they still hold.
    for (engine::Object* sortGroup : world().findAllWithTag(kSortGroupTag))
        if (sortGroup->isChildOf(object())) sortGroup->destroyImmediate();
    sortGroupDictionary.clear();
    groupObjects_.clear();
    childs.clear();
    longPress = false;
    longPressTiles.reset();
    fetchedTile.reset();
    // Every piece starts alone again, in a group numbered by its own id. BuildState then writes
    // group and stack from the new state into the tiles.
    for (const auto& handle : tiles)
        if (Tile* tile = handle.get()) CreateGroup(*tile, tile->id);
    BuildState();
    if (KTInputManager* view = KTInputManager::Instance(world())) view->ResetInputManager();
    CreateAndAssignSortGroups(object());
    liftOrder_ = {};
}

// Ends a board whose cut failed. The popup is given this board, whose three button handlers all
// lead to LeaveAfterFailure; with no popup controller there is nothing to press, so the board
// leaves at once.
void Board::FailMapping(const std::string& why) {
    mappingFailed_ = true;
    spdlog::error("~~~ board: the puzzle cannot be cut: {}", why);
    if (KTPopupController* popups = KTPopupController::Instance(world())) {
        popups->ShowSingleButtonPopup(*this, KTConstants::DAILY_FREE_DOWNLOAD_FAILED,
                                      KTConstants::OH_NO_TITLE, KTConstants::OK_TEXT, false, true, false);
    } else {
        LeaveAfterFailure();
    }
}

void Board::OKButtonPressed() {
    if (GameDirector* hub = GameDirector::Instance(world()))
        if (SoundFxManager* sound = hub->soundManager()) sound->PlayGeneralSound();
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
    LeaveAfterFailure();
}

// Removes glow pulses as well as tweens, since pulses are components of the piece and are taken
// off separately.
void Board::StopPieceMotion(Tile& tile) {
    engine::Object& piece = tile.object();
    for (GlowEffect* pulse : piece.getAll<GlowEffect>()) pulse->destroyImmediate();
    engine::stopTweens(piece);
}

void Board::CloseButtonPressed() {
    OKButtonPressed();
}

void Board::CancelButtonPressed() {
    OKButtonPressed();
}

void Board::LeaveAfterFailure() {
    // Leaving happens once: a second button press finds the flag set and does not load the scene
    // again.
    if (leaving_) return;
    leaving_ = true;
    // Nothing was handed to the puzzle flow, so nothing is saved: the menu reads the stored
    // states again when it starts.
    if (GameDirector* hub = GameDirector::Instance(world())) {
        hub->isGamePlayed = true;
        hub->isBackButtonEnabled = true;
    }
    world().loadScene(std::string(KTConstants::EMPTY_SCENE_1));
}
