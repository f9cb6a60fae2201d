// Board: tile groups and sort groups, a held group hung below its touched piece, the moves between
// stacks at a lift and a landing, the join pass and the drawing depths.
#include <algorithm>
#include <string>

#include "board/Board.h"
#include "board/SnapTarget.h"
#include "board/pieces/GlowEffect.h"
#include "board/pieces/MousePositionShadow.h"
#include "board/pieces/Tile.h"
#include "board/tray/FBListViewController.h"
#include "core/GameDirector.h"
#include "engine/core/World.h"
#include "engine/draw/Canvas.h"
#include "platform/Log.h"
#include "services/SoundFxManager.h"

namespace {

// A shadow is recognised by its name alone. Depths and sibling order both depend on this, so a
// shadow renamed without the mark would be handled as a piece.
bool IsClone(const engine::Object& o) {
    return o.name().find(Board::kCloneMark) != std::string::npos;
}

// The children of an object, as handles, so that moving them while walking is safe.
std::vector<engine::Handle<engine::Object>> ChildrenOf(engine::Object& o) {
    std::vector<engine::Handle<engine::Object>> out;
    out.reserve(o.childCount());
    for (engine::Object& child : o.children()) out.push_back(child.handle());
    return out;
}

}  // namespace

// Puts a new group object between the piece and its present parent. The group sits at the parent's
// origin with scale 1, and the piece keeps its world placement when it moves in.
void Board::CreateGroup(Tile& tile, int id) {
    engine::Object& piece = tile.object();
    if (!piece.get<MousePositionShadow>()) piece.add<MousePositionShadow>();
    engine::Object* parent = piece.parent() ? piece.parent() : &object();
    engine::Object& group = parent->createChild(std::to_string(id));
    group.setTag(kTileGroupTag);
    group.setLayer(engine::kUILayer);
    group.transform().setLocalPosition({0, 0, 0});
    group.transform().setLocalScale(glm::vec3(1));
    piece.setParent(&group, engine::Keep::World);
    tile.groupId = id;
    // Group objects are looked up by id as an index, so the vector grows to fit whatever order the
    // ids arrive in; an id must not be negative.
    if (groupObjects_.size() <= static_cast<std::size_t>(id))
        groupObjects_.resize(static_cast<std::size_t>(id) + 1);
    groupObjects_[static_cast<std::size_t>(id)] = group.handle();
}

// Makes one sort group more than there are pieces. With 6 pieces, 0 to 5 serve board groups of one
// to six pieces and 6 serves the tray. Groups must have been created by then, since just those in
// groupObjects_ are moved to the tray's sort group here.
void Board::CreateAndAssignSortGroups(engine::Object& parent) {
    const int count = PieceCount();
    sortGroupDictionary.clear();
    for (int k = 0; k <= count; ++k) {
        engine::Object& sortGroup = parent.createChild(kSortGroupPrefix + std::to_string(k));
        sortGroup.setTag(kSortGroupTag);
        sortGroup.setLayer(engine::kUILayer);
        sortGroupDictionary[k] = sortGroup.handle();
    }
    engine::Object* tray = sortGroupDictionary[count].get();
    for (const auto& group : groupObjects_)
        if (group) group->setParent(tray, engine::Keep::Local);
}

// Hangs the rest of the group below the touched piece, so that moving or turning that one object
// carries them all. The piece itself stays a child of the group object, which is how UnselectGroup
// finds the way back.
void Board::SelectGroup(engine::Object& piece) {
    engine::Object* group = piece.parent();
    childs.clear();
    if (!group) return;
    for (const auto& child : ChildrenOf(*group)) {
        // The touched piece is among the group's children and must be passed over, or it would
        // become its own parent.
        if (!child || child.get() == &piece) continue;
        childs.push_back(child);
        child->setParent(&piece, engine::Keep::World);
    }
}

void Board::UnselectGroup(engine::Object& piece) {
    engine::Object* group = piece.parent();
    if (!group) return;
    // The walk goes over the piece's actual children and not over childs, and world placement is
    // kept so that members stay where the drag brought them.
    for (const auto& child : ChildrenOf(piece))
        if (child) child->setParent(group, engine::Keep::World);
    childs.clear();
}

// Begins a hold in the rule state. A tray piece is merely marked as held, while a board piece
// takes its whole group off the cells, so the fields of every member are refreshed afterwards.
void Board::SetTilesOnTempPosition(engine::Object& piece) {
    Tile* tile = TileOf(piece);
    if (!tile || !state_) return;
    if (state_->InTray(tile->id))
        state_->PullFromTray(tile->id);
    else
        state_->Lift(tile->id);
    for (int member : state_->Members(state_->Piece(tile->id).group)) SyncTileFields(member);
}

// Lands a held group: the touched piece's world position becomes board units, SnapCell picks a
// lattice cell for its turn, the state settles all members around it, and the objects are then
// placed from the state. Run it after UnselectGroup, because local positions are worked out
// against each piece's current parent.
void Board::UpdateTilesInTilesPositionsArray(engine::Object& piece) {
    Tile* tile = TileOf(piece);
    if (!tile || !state_) return;
    const board::BoardGrid grid = Grid();
    const int rotation = board::NormalTurns(tile->rotation);
    const glm::vec2 at = BoardPoint(piece.transform().worldPosition());
    const glm::ivec2 cell = board::SnapCell(grid, at, rotation, false);
    // The state goes first: on a refusal it has changed nothing, and returning here leaves the
    // objects alone too.
    if (!state_->UpdateTilesInTilesPositionsArray(tile->id, cell, rotation)) {
        spdlog::warn("~~~ board: piece {} landed without being held", tile->id);
        return;
    }
    // Every member on its lattice centre (the members hang below their tile group again by now):
    // the glide's end and the rounding of a turn leave none a fraction off, so neighbours lie
    // exactly edge to edge.
    for (int member : state_->Members(state_->Piece(tile->id).group)) {
        SyncTileFields(member);
        Tile* t = TileById(member);
        if (!t) continue;
        const glm::ivec2 centre = state_->Position(member);
        engine::Transform& tr = t->transform();
        // The centre is in the board's space while the piece's position is relative to its group,
        // so it passes through world space.
        const glm::vec3 world = transform().transformPoint({centre.x, centre.y, 0});
        glm::vec3 local =
            tr.object().parent() ? tr.object().parent()->transform().inverseTransformPoint(world) : world;
        // Local z holds the drawing depth. The converted point comes from the board's plane, so
        // without this line landing would overwrite the depth.
        local.z = tr.localPosition().z;
        tr.setLocalPosition(local);
        t->rotation = rotation;
        tr.setLocalRotationZ(Tile::AngleFor(rotation));
        // The resting shadow beside it, to the lower right on screen; a turn carried it round.
        if (engine::Object* clone = t->shadowRef.get()) {
            // `local` has meaning only in the piece's own parent, so a shadow hanging elsewhere is
            // left as it is.
            if (clone->parent() == tr.object().parent()) {
                clone->transform().setLocalPosition(local + glm::vec3(t->offset.x, t->offset.y, 0));
                clone->transform().setLocalRotationZ(Tile::AngleFor(rotation));
            }
        }
    }
}

void Board::ReturnToTray(Tile& tile) {
    // The state refuses a piece joined to others, and then nothing on screen changes either.
    if (!state_ || !state_->ReturnToTray(tile.id)) return;
    SyncTileFields(tile.id);
    engine::Object& piece = tile.object();
    piece.transform().setLocalPosition({0, 0, 0});
    if (engine::Object* group = GroupObject(tile.groupId)) {
        if (auto it = sortGroupDictionary.find(PieceCount()); it != sortGroupDictionary.end() && it->second)
            group->setParent(it->second.get(), engine::Keep::Local);
    }
    ShowTileInTray(tile);
    // The tray's sort group has the highest number, so its depth is the largest unpushed one: 4 *
    // 6 = 24 for 6 pieces.
    ChangeZAxis(tile.groupId, static_cast<float>(board::DepthOf(PieceCount(), false)));
    IKTPuzzleHost* host = Host();
    if (FBListViewController* tray = host ? host->InventoryTiles() : nullptr) tray->RepositionCells();
}

// Runs the join pass in the state, then repeats its merges on the objects and returns how many
// there were. The pieces must have settled first, since held ones do not join.
int Board::AddTileToGroup(engine::Object& piece) {
    Tile* tile = TileOf(piece);
    if (!tile || !state_) return 0;
    const std::vector<board::Merge> merges = state_->AddTileToGroup(tile->id);
    IKTPuzzleHost* host = Host();
    GameDirector* hub = GameDirector::Instance(world());
    SoundFxManager* sound = hub ? hub->soundManager() : nullptr;
    for (const board::Merge& merge : merges) {
        // The order of the merges matters. If 5 goes into 3 and then 3 into 1, the objects of 5
        // travel along to 1; the other way round they would stay behind in 3.
        MoveGroupObjects(merge.moving, merge.target);
        // The join that completes the picture gets neither glow nor matching sound, but it still
        // advances the progress below.
        if (merge.targetSize < PieceCount()) {
            GlowEffect::Pulse(piece);
            if (sound) sound->PlayMatchingPuzzlePiece();
            // GroupTiles reads the state after the whole pass, so a target that was itself merged
            // away later lists no members.
            for (Tile* member : GroupTiles(merge.target)) GlowEffect::Pulse(member->object());
        }
        if (host) host->AdvanceProgress();
    }
    if (!merges.empty())
        for (int member : state_->Members(state_->Piece(tile->id).group)) SyncTileFields(member);
    return static_cast<int>(merges.size());
}

// Moves pieces and shadows alike without shifting them on screen. The children are copied
// beforehand because reparenting changes the list being walked; the emptied group object remains.
void Board::MoveGroupObjects(int moving, int target) {
    engine::Object* from = GroupObject(moving);
    engine::Object* into = GroupObject(target);
    if (!from || !into) return;
    for (const auto& child : ChildrenOf(*from)) {
        if (!child) continue;
        child->setParent(into, engine::Keep::World);
        // Shadows go first among the group's children: drawn first, under the pieces.
        if (IsClone(*child)) child->setAsFirstSibling();
        if (Tile* t = child->get<Tile>()) t->groupId = target;
    }
}

std::vector<Tile*> Board::GroupTiles(int group) const {
    std::vector<Tile*> out;
    // Group ids are piece ids, so IsPiece serves as the range check before Members indexes its
    // vector.
    if (!state_ || !state_->IsPiece(group)) return out;
    for (int member : state_->Members(group))
        if (Tile* t = TileById(member)) out.push_back(t);
    return out;
}

// Reaches direct children of the group object only, so members hung below a touched piece by
// SelectGroup are not touched. A group of three is in sort group 2: pieces at 8, shadows at 9, or
// 10 and 11 when pushed below, all short of the next sort group's 12.
void Board::ChangeZAxis(int group, float z) {
    engine::Object* g = GroupObject(group);
    if (!g) return;
    for (engine::Object& child : g->children()) {
        glm::vec3 p = child.transform().localPosition();
        p.z = IsClone(child) ? z + 1 : z;
        child.transform().setLocalPosition(p);
    }
}

// Has to be asked before the lift, while the state's stacks still show which groups lie under this
// one.
void Board::SetZAxisOnDragBegin(engine::Object& piece) {
    Tile* tile = TileOf(piece);
    if (!tile || !state_) return;
    for (const board::GroupDepth& d : state_->SetZAxisOnDragBegin(tile->id))
        ChangeZAxis(d.group, static_cast<float>(d.depth));
}

// The sort group follows from the group's size, so this belongs after the joins. An empty group's
// -1 finds no entry and leaves the parent unchanged; the depths are refreshed in either case.
void Board::PlaceInSortGroup(engine::Object& piece) {
    Tile* tile = TileOf(piece);
    if (!tile || !state_) return;
    const int group = state_->Piece(tile->id).group;
    const int k = state_->SortGroupOf(group);
    engine::Object* groupObject = GroupObject(group);
    auto it = sortGroupDictionary.find(k);
    if (groupObject && it != sortGroupDictionary.end() && it->second)
        groupObject->setParent(it->second.get(), engine::Keep::Local);
    RepositionSortGroups(piece);
}

void Board::RepositionSortGroups(engine::Object& piece) {
    Tile* tile = TileOf(piece);
    if (!tile || !state_) return;
    for (const board::GroupDepth& d : state_->RepositionSortGroups(tile->id))
        ChangeZAxis(d.group, static_cast<float>(d.depth));
}

// The order is binding: members return to their group before landing places them in its space,
// landing ends the hold that would prevent joins, and the frame check needs the group as it stands
// after joining.
void Board::SettleDroppedGroup(engine::Object& piece) {
    if (auto* shadow = piece.get<MousePositionShadow>()) shadow->OnMousePositionDeactive();
    UnselectGroup(piece);
    UpdateTilesInTilesPositionsArray(piece);
    AddTileToGroup(piece);
    CheckLockToBorders(piece);
}
