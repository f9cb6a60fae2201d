// Board: the frame lock, the completion test, the glow of every piece, and the scene of a state
// put in place of the cut one (a restored snapshot).
#include <string>

#include "board/Board.h"
#include "board/pieces/GlowEffect.h"
#include "board/pieces/KTTileHandler.h"
#include "board/pieces/MousePositionShadow.h"
#include "board/pieces/Tile.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Image.h"
#include "engine/draw/Shadow.h"

// Looks the piece up and hands its id to the rule state, which decides about the lock. An object
// that is no piece, or a board whose stacks are not built yet, changes nothing.
void Board::CheckLockToBorders(engine::Object& piece) {
    Tile* tile = TileOf(piece);
    if (tile && state_) state_->CheckLockToBorders(tile->id);
}

bool Board::BordersLocked() const {
    return state_ && state_->BordersLocked();
}

// Group ids start at 0, so a lock on group 0 gives "0"; test for the empty string, not for zero.
std::string Board::LockGroupName() const {
    if (!BordersLocked()) return {};
    return std::to_string(state_->LockGroupName());
}

bool Board::IsCompleted() const {
    return state_ && state_->IsCompleted();
}

void Board::ShowGlowOnTiles(float glowTime, float resetTime, float topLevel, float normalLevel) {
    for (const auto& handle : tiles)
        if (Tile* tile = handle.get())
            GlowEffect::Pulse(tile->object(), glowTime, resetTime, topLevel, normalLevel);
}

void Board::SortGroupsForLoadedGameState() {
    if (!state_) return;
    // Must come first: it hangs the pieces under their restored groups, and the child check and
    // canvas search below rely on that.
    ShowState();
    for (int group : state_->SortGroupsForLoadedGameState(shadowsSupported)) {
        engine::Object* g = GroupObject(group);
        if (!g || g->childCount() == 0) continue;
        // Restored pieces rest at the same sort orders as every dropped one, so that their depth
        // alone decides what lies over what, as it decides what a finger picks.
        if (shadowsSupported) {
            for (engine::Canvas* canvas : g->getAllInChildren<engine::Canvas>(true)) {
                const bool clone = canvas->object().name().find(kCloneMark) != std::string::npos;
                // A shadow clone sorts one step under the resting pieces.
                canvas->setSortingOrder(clone ? board::LiftSortOrder::kResting - 1
                                              : board::LiftSortOrder::kResting);
            }
        }
        // Each call puts its group ahead of the ones handled before, so groups 5, 2, 9 under one
        // parent end up as 9, 2, 5.
        g->setAsFirstSibling();
    }
}

// Works in two passes, pieces and then groups. There are as many group ids as pieces, so both
// loops run to PieceCount.
void Board::ShowState() {
    if (!state_) return;
    const board::BoardState& s = *state_;
    // Pieces into the tile groups their state names; groups into their sort groups.
    for (int id = 0; id < s.PieceCount(); ++id) {
        Tile* tile = TileById(id);
        engine::Object* group = GroupObject(s.Piece(id).group);
        if (!tile || !group) continue;
        // A glide or turn still running would go on moving the piece after it is placed below.
        StopPieceMotion(*tile);
        if (tile->object().parent() != group) tile->object().setParent(group, engine::Keep::Local);
        if (engine::Object* shadow = tile->shadowRef.get())
            if (shadow->parent() != group) shadow->setParent(group, engine::Keep::Local);
        // Copied before the piece is shown, because both branches below turn the piece and its
        // clone or tray cell from this field.
        tile->rotation = s.Piece(id).rotation;
        SyncTileFields(id);
        if (s.OnBoard(id))
            ShowTileAtRest(*tile);
        else
            ShowTileInTray(*tile);
    }
    for (int group = 0; group < s.PieceCount(); ++group) {
        engine::Object* g = GroupObject(group);
        const int k = s.SortGroupOf(group);
        if (!g || k < 0) continue;
        if (auto it = sortGroupDictionary.find(k); it != sortGroupDictionary.end() && it->second)
            g->setParent(it->second.get(), engine::Keep::Local);
        // Comes after the first pass, since ShowTileAtRest puts pieces at z 0. Sort group 2, for
        // example, lies at z 8.
        ChangeZAxis(group, static_cast<float>(board::DepthOf(k, false)));
    }
}

// Needs a built state and a piece that is on the board; ShowState checks both before calling.
void Board::ShowTileAtRest(Tile& tile) {
    engine::Object& piece = tile.object();
    const glm::ivec2 centre = state_->Position(tile.id);
    piece.transform().setLocalPosition({centre.x, centre.y, 0});
    piece.transform().setLocalScale(glm::vec3(1));
    tile.ApplyRotation();
    piece.setActive(true);
    // Piece and tray cell are shown in turn, never both; ShowTileInTray does the reverse.
    if (engine::Object* cell = tile.cell.get()) cell->setActive(false);
    if (auto* canvas = piece.get<engine::Canvas>()) canvas->setSortingOrder(board::LiftSortOrder::kResting);
    if (shadowsSupported) {
        auto* shadow = piece.get<MousePositionShadow>();
        // Only a piece without a clone gets one, so showing a state again adds no second shadow.
        if (!tile.shadowRef && shadow) shadow->CreateShadow();
        if (shadow) shadow->OnMousePositionDeactive();
        if (engine::Object* clone = tile.shadowRef.get()) {
            // The offset is added without turning it, so the shadow falls the same way at every
            // quarter turn: a piece at (100, 50) with offset (5, -5) has its clone at (105, 45).
            const glm::vec3 p = piece.transform().localPosition() + tile.offset;
            clone->transform().setLocalPosition(p);
            clone->transform().setLocalRotationZ(Tile::AngleFor(tile.rotation));
            if (auto* canvas = clone->get<engine::Canvas>())
                canvas->setSortingOrder(board::LiftSortOrder::kResting - 1);
        }
    }
}

void Board::ShowTileInTray(Tile& tile) {
    engine::Object& piece = tile.object();
    if (engine::Object* clone = tile.shadowRef.get()) clone->destroyImmediate();
    // With the handle cleared, ShowTileAtRest makes a new clone when the piece is next shown on
    // the board.
    tile.shadowRef.reset();
    piece.setActive(false);
    tile.ApplyRotation();
    if (engine::Object* cell = tile.cell.get()) {
        // The cell is an object of its own and doesn't follow the piece, so it is given the same
        // angle.
        cell->transform().setLocalRotationZ(Tile::AngleFor(tile.rotation));
        cell->setActive(true);
        if (auto* image = cell->get<engine::Image>()) image->setEnabled(true);
        if (auto* shadow = cell->get<engine::Shadow>()) shadow->setEnabled(shadowsSupported);
    }
}
