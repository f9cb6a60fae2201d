// The board's rule state: placing a saved board.
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "board/BoardState.h"

namespace board {

namespace {

// A saved cell further out than this many steps beyond the picture lies off any board the game
// can show; such a file was not written by a board.
int FarthestCell(const BoardGrid& grid) {
    return 2 * (grid.columns + grid.rows) + grid.extraHorizontalTileSpace + grid.extraVerticalTileSpace;
}

}  // namespace

bool BoardState::Restore(const std::vector<RestingPiece>& pieces, std::string* why) {
    auto fail = [why](std::string message) {
        if (why) *why = std::move(message);
        return false;
    };
    const int count = PieceCount();
    const int farthest = FarthestCell(grid_);
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    std::map<int, std::vector<const RestingPiece*>> groups;
    for (const RestingPiece& piece : pieces) {
        if (!IsPiece(piece.id))
            return fail(fmt::format("piece {} is not on a {}-piece board", piece.id, count));
        if (seen[static_cast<std::size_t>(piece.id)])
            return fail(fmt::format("piece {} is listed twice", piece.id));
        seen[static_cast<std::size_t>(piece.id)] = true;
        if (piece.rotation < 0 || piece.rotation >= kQuarterTurns)
            return fail(fmt::format("piece {} has {} quarter turns", piece.id, piece.rotation));
        if (std::abs(piece.cell.x) > farthest || std::abs(piece.cell.y) > farthest)
            return fail(fmt::format("piece {} lies far off the board", piece.id));
        groups[piece.group].push_back(&piece);
    }
    for (auto& [group, members] : groups) {
        std::sort(members.begin(), members.end(),
                  [](const RestingPiece* a, const RestingPiece* b) { return a->id < b->id; });
        const RestingPiece& anchor = *members.front();
        if (anchor.id != group)
            return fail(fmt::format("group {} holds the lower piece {}", group, anchor.id));
        for (const RestingPiece* member : members) {
            if (member->rotation != anchor.rotation)
                return fail(fmt::format("group {} mixes quarter turns", group));
            if (member->cell != anchor.cell + grid_.LatticeOffset(anchor.id, member->id, anchor.rotation))
                return fail(
                    fmt::format("piece {} does not lie with the rest of group {}", member->id, group));
        }
    }

    // Everything checks: start from the tray, keeping the turns the cut gave, and lay the pieces
    // out in id order as a board filling its cells would.
    std::vector<int> rotations;
    rotations.reserve(static_cast<std::size_t>(count));
    for (const PieceState& piece : pieces_) rotations.push_back(piece.rotation);
    Restart(rotations);
    for (auto& [group, members] : groups) {
        members_[static_cast<std::size_t>(group)].clear();
        for (const RestingPiece* member : members) {
            if (member->id != group) members_[static_cast<std::size_t>(member->id)].clear();
            members_[static_cast<std::size_t>(group)].push_back(member->id);
            PieceState& state = Mutable(member->id);
            state.group = group;
            state.rotation = member->rotation;
            state.place = PiecePlace::Board;
            state.cell = member->cell;
        }
    }
    for (int id = 0; id < count; ++id) {
        if (OnBoard(id)) MoveToStack(id, RestingStack(id));
    }
    return true;
}

}  // namespace board
