// The board's rule state: the join pass, the frame lock and the completion test.
#include <algorithm>
#include <array>

#include "board/BoardState.h"

namespace board {

namespace {

// The neighbour cells of a piece on its lattice, in the order the join pass looks at them.
constexpr std::array<glm::ivec2, 4> kNeighbourDirections = {{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}};

}  // namespace

Merge BoardState::MergeGroups(int a, int b) {
    const int target = std::min(a, b);
    const int moving = std::max(a, b);
    std::vector<int>& into = members_[static_cast<std::size_t>(target)];
    std::vector<int>& from = members_[static_cast<std::size_t>(moving)];
    for (int piece : from) {
        Mutable(piece).group = target;
        into.push_back(piece);
    }
    from.clear();
    // The locked frame stays locked with all its pieces under its new id.
    if (lockToBorders_ && lockGroup_ == moving) lockGroup_ = target;
    return Merge{target, moving, static_cast<int>(into.size())};
}

std::vector<Merge> BoardState::AddTileToGroup(int piece) {
    std::vector<Merge> merges;
    if (!IsPiece(piece) || !OnBoard(piece) || Piece(piece).held) return merges;
    // The pieces as the pass begins; pieces that join meanwhile are looked at from their own
    // side only, as their neighbours on this side are already matched.
    const std::vector<int> pass = Members(Piece(piece).group);
    for (int p : pass) {
        for (glm::ivec2 direction : kNeighbourDirections) {
            const PieceState& self = Piece(p);
            // The picture neighbour that belongs in that direction once the piece is turned.
            const glm::ivec2 trueCell = grid_.TrueCell(p) + TurnClockwise(direction, -self.rotation);
            if (!grid_.IsPictureCell(trueCell)) continue;
            const int q = grid_.PieceAt(trueCell);
            const PieceState& other = Piece(q);
            if (other.place != PiecePlace::Board || other.held || other.group == self.group) continue;
            if (other.rotation != self.rotation || other.cell != self.cell + direction) continue;
            merges.push_back(MergeGroups(self.group, other.group));
        }
    }
    return merges;
}

bool BoardState::CheckLockToBorders(int piece) {
    if (lockToBorders_ || !IsPiece(piece)) return false;
    const int count = PieceCount();
    const int columns = grid_.columns;
    const std::array<int, 4> corners = {0, columns - 1, count - columns, count - 1};
    std::array<bool, 4> met = {false, false, false, false};
    int counted = 0;
    const int group = Piece(piece).group;
    for (int member : Members(group)) {
        const auto it = std::find(corners.begin(), corners.end(), member);
        if (it == corners.end()) continue;
        const auto corner = static_cast<std::size_t>(it - corners.begin());
        if (met[corner]) continue;
        met[corner] = true;
        // A corner out of its true cell ends the walk: the frame is not in place.
        if (Piece(member).stack != grid_.TrueStackIndex(member)) break;
        ++counted;
    }
    constexpr int kCornersToLock = 3;
    if (counted < kCornersToLock) return false;
    lockToBorders_ = true;
    lockGroup_ = group;
    return true;
}

bool BoardState::IsCompleted() const {
    return PieceCount() > 0 && static_cast<int>(Members(Piece(0).group).size()) == PieceCount();
}

}  // namespace board
