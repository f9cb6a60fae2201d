// The board's rule state: set-up, the moves of a lift and a drop, and the invariants.
#include "board/BoardState.h"

#include <fmt/format.h>

#include <algorithm>

namespace board {

// The grid is stored before Restart runs, which takes all its sizes from it.
BoardState::BoardState(BoardGrid grid, const std::vector<int>& rotations) : grid_(grid) {
    Restart(rotations);
}

// Rebuilds every table from scratch. There is one member list per piece because any piece id can
// be a group id, and turns are normalised, so -1 is stored as 3.
void BoardState::Restart(const std::vector<int>& rotations) {
    const int count = grid_.PieceCount();
    pieces_.assign(static_cast<std::size_t>(count), PieceState{});
    members_.assign(static_cast<std::size_t>(count), {});
    stacks_.assign(static_cast<std::size_t>(grid_.StackCount()), TileStack{});
    const int tray = grid_.TrayStackIndex();
    for (int id = 0; id < count; ++id) {
        PieceState& piece = Mutable(id);
        piece.group = id;
        piece.rotation = static_cast<std::size_t>(id) < rotations.size()
                             ? NormalTurns(rotations[static_cast<std::size_t>(id)])
                             : 0;
        piece.stack = tray;
        members_[static_cast<std::size_t>(id)] = {id};
        // Added directly and not through MoveToStack, which would first remove the piece from a
        // stack it is not in yet.
        stacks_[static_cast<std::size_t>(tray)].Add(id);
    }
    lockToBorders_ = false;
    lockGroup_ = -1;
}

glm::ivec2 BoardState::Position(int id) const {
    const PieceState& piece = Piece(id);
    return grid_.LatticeCentre(piece.cell, piece.rotation);
}

// Worked out from the cell and not read from the `stack` field, which names the tray stack while a
// piece is held.
int BoardState::RestingStack(int id) const {
    const PieceState& piece = Piece(id);
    if (piece.place == PiecePlace::Tray) return grid_.TrayStackIndex();
    return grid_.StackOfLatticeCell(piece.cell, piece.rotation);
}

// Keeps the stack lists and the piece's own `stack` field in step, so every later move should go
// through here. The index must be valid: StackOfLatticeCell helps by giving the tray stack where
// StackIndex would give -1.
void BoardState::MoveToStack(int piece, int stack) {
    PieceState& state = Mutable(piece);
    stacks_[static_cast<std::size_t>(state.stack)].Remove(piece);
    TileStack& target = stacks_[static_cast<std::size_t>(stack)];
    if (!target.Contains(piece)) target.Add(piece);
    state.stack = stack;
}

bool BoardState::CanLift(int piece) const {
    // The range check comes first because the other tests index the piece table.
    if (!IsPiece(piece) || !OnBoard(piece) || Piece(piece).held) return false;
    return !(lockToBorders_ && Piece(piece).group == lockGroup_);
}

// Moves every member to the tray stack, but leaves place, cell and rotation as they were. Position
// and RestingStack therefore still answer with the resting spot during the hold.
bool BoardState::Lift(int piece) {
    if (!CanLift(piece)) return false;
    const int tray = grid_.TrayStackIndex();
    for (int member : Members(Piece(piece).group)) {
        MoveToStack(member, tray);
        Mutable(member).held = true;
    }
    return true;
}

bool BoardState::PullFromTray(int piece) {
    if (!IsPiece(piece) || !InTray(piece) || Piece(piece).held) return false;
    // A tray piece is alone in its group and already in the tray stack, so the flag is all that
    // changes.
    Mutable(piece).held = true;
    return true;
}

// Works for a held piece and a resting one alike. The rotation is kept, so the piece comes out
// again with the turns it went in with.
bool BoardState::ReturnToTray(int piece) {
    if (!IsPiece(piece) || Members(Piece(piece).group).size() != 1) return false;
    MoveToStack(piece, grid_.TrayStackIndex());
    PieceState& state = Mutable(piece);
    state.place = PiecePlace::Tray;
    state.held = false;
    state.cell = {0, 0};
    return true;
}

bool BoardState::UpdateTilesInTilesPositionsArray(int piece, glm::ivec2 cell, int rotation) {
    if (!IsPiece(piece) || !Piece(piece).held) return false;
    rotation = NormalTurns(rotation);
    // The members are copied: settling never changes the membership, but the loop writes pieces.
    const std::vector<int> members = Members(Piece(piece).group);
    for (int member : members) {
        PieceState& state = Mutable(member);
        state.place = PiecePlace::Board;
        state.held = false;
        state.rotation = rotation;
        // Offsets are measured from the landing piece, whose own offset is zero. If piece 0 lands
        // in (2, 3) with one turn, piece 1 has offset (0, -1) and goes to (2, 2).
        state.cell = cell + grid_.LatticeOffset(piece, member, rotation);
        // A member whose centre falls off the extended grid goes to the tray stack, yet its place
        // is still the board.
        MoveToStack(member, grid_.StackOfLatticeCell(state.cell, rotation));
    }
    return true;
}

int BoardState::MergesShown() const {
    int merges = 0;
    for (const std::vector<int>& group : members_) {
        // It takes n - 1 joins to make a group of n, so board groups of 3, 1 and 2 give 2 + 0 + 1
        // = 3. The first member answers for the group because all members share one place.
        if (!group.empty() && OnBoard(group.front())) merges += static_cast<int>(group.size()) - 1;
    }
    return merges;
}

// Goes from table sizes to stacks, groups and single pieces, so that each stage can index with
// what the earlier ones have confirmed. It stops at the first breach and changes nothing in the
// state.
bool BoardState::Validate(std::string* why) const {
    auto fail = [why](std::string message) {
        if (why) *why = std::move(message);
        return false;
    };
    const int count = PieceCount();
    if (count != grid_.PieceCount()) return fail("piece count differs from the grid");
    if (StackCount() != grid_.StackCount()) return fail("stack count differs from the grid");

    // Appearances are counted, so a piece missing from the stacks (0) and one listed twice (2)
    // both fail the test for exactly 1 further down.
    std::vector<int> inStacks(static_cast<std::size_t>(count), 0);
    for (int s = 0; s < StackCount(); ++s) {
        for (int piece : Stack(s).tiles) {
            if (!IsPiece(piece)) return fail(fmt::format("stack {} holds no piece {}", s, piece));
            ++inStacks[static_cast<std::size_t>(piece)];
            if (Piece(piece).stack != s)
                return fail(fmt::format("piece {} is in stack {} not {}", piece, s, Piece(piece).stack));
        }
    }
    std::vector<int> inGroups(static_cast<std::size_t>(count), 0);
    for (int g = 0; g < count; ++g) {
        const std::vector<int>& members = Members(g);
        if (members.empty()) continue;
        int lowest = members.front();
        for (int m : members) {
            if (!IsPiece(m)) return fail(fmt::format("group {} holds no piece {}", g, m));
            ++inGroups[static_cast<std::size_t>(m)];
            if (Piece(m).group != g)
                return fail(fmt::format("piece {} listed in group {} says {}", m, g, Piece(m).group));
            lowest = std::min(lowest, m);
        }
        if (lowest != g) return fail(fmt::format("group {} has lower piece {}", g, lowest));
        // Comparing each member with the first is enough: if all agree with it and lie rigidly
        // from it, they also do so among themselves.
        const PieceState& anchor = Piece(members.front());
        if (anchor.place == PiecePlace::Tray && members.size() != 1)
            return fail(fmt::format("tray group {} holds {} pieces", g, members.size()));
        for (int m : members) {
            const PieceState& piece = Piece(m);
            if (piece.place != anchor.place || piece.rotation != anchor.rotation || piece.held != anchor.held)
                return fail(fmt::format("piece {} differs from the rest of group {}", m, g));
            // Only board pieces are compared by cell, because a tray piece's cell has no meaning.
            if (piece.place == PiecePlace::Board &&
                piece.cell != anchor.cell + grid_.LatticeOffset(members.front(), m, anchor.rotation))
                return fail(fmt::format("piece {} of group {} is out of place", m, g));
        }
    }
    const int tray = grid_.TrayStackIndex();
    for (int id = 0; id < count; ++id) {
        if (inStacks[static_cast<std::size_t>(id)] != 1)
            return fail(fmt::format("piece {} is in {} stacks", id, inStacks[static_cast<std::size_t>(id)]));
        if (inGroups[static_cast<std::size_t>(id)] != 1)
            return fail(fmt::format("piece {} is in {} groups", id, inGroups[static_cast<std::size_t>(id)]));
        const PieceState& piece = Piece(id);
        if (piece.rotation < 0 || piece.rotation >= kQuarterTurns)
            return fail(fmt::format("piece {} turns {}", id, piece.rotation));
        // The condition covers both tests: in the tray or held means the tray stack, otherwise the
        // stack of the resting cell.
        const int expected = piece.place == PiecePlace::Tray || piece.held ? tray : RestingStack(id);
        if (piece.stack != expected)
            return fail(fmt::format("piece {} lies in stack {}, not {}", id, piece.stack, expected));
    }
    // The lock must name a living group. A group merged away has an empty member list, and an
    // unset id of -1 is caught by IsPiece before it can index anything.
    if (lockToBorders_ && (!IsPiece(lockGroup_) || Members(lockGroup_).empty()))
        return fail(fmt::format("the frame lock names the empty group {}", lockGroup_));
    return true;
}

}  // namespace board
