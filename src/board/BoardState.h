#pragma once
// The rule state of one game's board: for every piece its place (tray or board), its lattice cell,
// its quarter turns and its group, with the cell stacks, the frame lock and the join pass. The
// Board component holds one and shows it; drags, glides and turns are the component's business
// and never change this state until they settle, so whatever moment the state is read (a save
// during a drag, a turn or a glide) every group is whole and lies in cells.
//
// Invariants (Validate checks them all):
// - every piece is in exactly one stack and one group; a group's id is its lowest piece id;
// - a piece in the tray is a group of its own and lies in the tray stack;
// - the pieces of a group share their place, their turns and whether they are held, and lie
//   rigidly: member m is at cell(a) + its picture offset from member a turned by the group's
//   turns, so a group never has a gap or an overlap;
// - a resting board piece lies in the stack of its centre's cell (the tray stack when that is off
//   the extended grid); a held piece lies in the tray stack but keeps its resting cell.
//
// The moves take the names of the board operations they stand for, so the Board component's
// calls read as the snap order does: lift (or pull from the tray), then at the end of the glide
// UpdateTilesInTilesPositionsArray, AddTileToGroup, CheckLockToBorders and IsCompleted.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "board/BoardGrid.h"
#include "board/TileStack.h"

namespace board {

enum class PiecePlace : std::uint8_t { Tray, Board };

struct PieceState {
    int group = 0;
    int rotation = 0;  // quarter turns clockwise, 0 to 3
    PiecePlace place = PiecePlace::Tray;
    // Lifted or turning under a finger, or just pulled out of the tray. A held board piece keeps
    // its resting cell until it settles; a piece pulled from the tray is still a tray piece.
    bool held = false;
    glm::ivec2 cell{0, 0};  // lattice cell on the board; meaningless in the tray
    int stack = 0;          // index of the stack that holds it
};

// One join of the pass: the group `moving` went into `target` (the lower id), which now holds
// `targetSize` pieces. Each advances the progress counter once.
struct Merge {
    int target;
    int moving;
    int targetSize;
};

// A piece as a restored snapshot places it.
struct RestingPiece {
    int id;
    int group;
    int rotation;
    glm::ivec2 cell;
};

// A group and the drawing depth (local z) its pieces take; shadows take one more.
struct GroupDepth {
    int group;
    int depth;
};

// Draw-order layers: a group of n pieces on the board is in sort group n - 1, a tray group in
// sort group N. Pieces of sort group k lie at depth 4k, pushed below a newer group at 4k + 2.
inline constexpr int kDepthsPerSortGroup = 4;
inline constexpr int kPushedBelowDepth = 2;
inline constexpr int DepthOf(int sortGroup, bool pushedBelow) {
    return kDepthsPerSortGroup * sortGroup + (pushedBelow ? kPushedBelowDepth : 0);
}

class BoardState {
  public:
    // Every piece in the tray in its own group, in id order in the tray stack, with the given
    // quarter turns (one per piece; missing ones are 0).
    BoardState(BoardGrid grid, const std::vector<int>& rotations);

    // Back to the start: the same as a new state with these turns; the frame lock is cleared.
    void Restart(const std::vector<int>& rotations);

    const BoardGrid& Grid() const { return grid_; }
    int PieceCount() const { return static_cast<int>(pieces_.size()); }
    const PieceState& Piece(int id) const { return pieces_[static_cast<std::size_t>(id)]; }
    // The pieces of a group in the order they joined it; empty for a group merged away.
    const std::vector<int>& Members(int group) const { return members_[static_cast<std::size_t>(group)]; }
    const TileStack& Stack(int index) const { return stacks_[static_cast<std::size_t>(index)]; }
    int StackCount() const { return static_cast<int>(stacks_.size()); }

    bool IsPiece(int id) const { return id >= 0 && id < PieceCount(); }
    bool InTray(int id) const { return Piece(id).place == PiecePlace::Tray; }
    bool OnBoard(int id) const { return Piece(id).place == PiecePlace::Board; }
    // The centre of a board piece's lattice cell, the resting one while it is held.
    glm::ivec2 Position(int id) const;
    // The stack a board piece rests in, also while it is held (snapshots store this one).
    int RestingStack(int id) const;

    bool BordersLocked() const { return lockToBorders_; }
    // The locked group's id, or -1 while the frame is not locked.
    int LockGroupName() const { return lockToBorders_ ? lockGroup_ : -1; }

    // Whether the group of the piece may be lifted or turned: it is on the board, no finger holds
    // it and it is not the locked frame.
    bool CanLift(int piece) const;
    // A lift or a turn begins: the group leaves its cells for the tray stack and is held, keeping
    // its resting cells. False (nothing changes) when CanLift says no.
    bool Lift(int piece);
    // A tray piece comes out under a finger. It stays a tray piece until it settles on the board.
    bool PullFromTray(int piece);
    // A lone piece goes back into the tray: dropped over the tray, a pull that came to nothing, or
    // a loose piece collected by the power-up (it counts as in the tray from the start of its
    // flight). False for a piece in a group of two or more.
    bool ReturnToTray(int piece);
    // The glide ended: the held group of the piece settles with the piece in `cell` (from
    // SnapCell) and `rotation` quarter turns, every other member rigidly around it. False (nothing
    // changes) when the group is not held.
    bool UpdateTilesInTilesPositionsArray(int piece, glm::ivec2 cell, int rotation);
    // The join pass over the piece's group: every piece of it merges with each matching neighbour
    // that lies edge to edge with it (same turns, on the board, not held). Returns the merges in
    // the order they happened.
    std::vector<Merge> AddTileToGroup(int piece);
    // Locks the frame when the piece's group holds three corners in their true cells. At most once
    // a game; true when this call locked it.
    bool CheckLockToBorders(int piece);
    // The group of piece 0 holds every piece.
    bool IsCompleted() const;

    // Draw order (see DepthOf). The sort group a group belongs in now; -1 for an empty group.
    int SortGroupOf(int group) const;
    // Before a lift: the groups under the lifted one that go back to their normal depth.
    std::vector<GroupDepth> SetZAxisOnDragBegin(int piece) const;
    // After a drop has settled and joined: the depths of the dropped group and of the groups it now
    // lies on, which are pushed below it.
    std::vector<GroupDepth> RepositionSortGroups(int piece) const;
    // The groups in the order a restored board arranges them: by number of children (pieces, and
    // their shadows on the board when shadows are on), fewest first, ties in id order.
    std::vector<int> SortGroupsForLoadedGameState(bool shadows) const;

    // Puts a saved board in place of this one: the listed pieces on the board, every other piece
    // in the tray as its own group with the turns it has now. The frame starts unlocked. Refused
    // (nothing changes, `why` says what) when the pieces cannot be placed: an id out of range or
    // twice, a group whose id is not its lowest piece, mixed turns in a group, or a group that does
    // not lie rigidly.
    bool Restore(const std::vector<RestingPiece>& pieces, std::string* why = nullptr);

    // Joins the board shows: the pieces on it less the groups they form. A running game's counter
    // is one more than this.
    int MergesShown() const;

    // Checks every invariant of the header; `why` names the first one broken.
    bool Validate(std::string* why = nullptr) const;

  private:
    PieceState& Mutable(int id) { return pieces_[static_cast<std::size_t>(id)]; }
    void MoveToStack(int piece, int stack);
    Merge MergeGroups(int a, int b);

    BoardGrid grid_;
    std::vector<PieceState> pieces_;
    std::vector<std::vector<int>> members_;  // by group id
    std::vector<TileStack> stacks_;          // the cells, then the tray stack
    bool lockToBorders_ = false;
    int lockGroup_ = -1;
};

}  // namespace board
