// The board's rule state: sort groups and drawing depths, and the order of a restored board.
#include <algorithm>

#include "board/BoardState.h"

namespace board {

int BoardState::SortGroupOf(int group) const {
    if (!IsPiece(group)) return -1;
    const std::vector<int>& members = Members(group);
    if (members.empty()) return -1;
    if (InTray(members.front())) return PieceCount();
    return static_cast<int>(members.size()) - 1;
}

namespace {

// The first piece under the top of a stack whose group is another one in the same sort group.
int FirstBelowTopInSortGroup(const BoardState& state, const TileStack& stack, int ownGroup, int sortGroup) {
    for (int i = stack.Count() - 2; i >= 0; --i) {
        const int group = state.Piece(stack[i]).group;
        if (group != ownGroup && state.SortGroupOf(group) == sortGroup) return group;
    }
    return -1;
}

}  // namespace

std::vector<GroupDepth> BoardState::SetZAxisOnDragBegin(int piece) const {
    std::vector<GroupDepth> depths;
    if (!IsPiece(piece)) return depths;
    const int group = Piece(piece).group;
    const int sortGroup = SortGroupOf(group);
    if (sortGroup == PieceCount()) return depths;  // from the tray: nothing lies under it
    for (int member : Members(group)) {
        const int under = FirstBelowTopInSortGroup(*this, Stack(Piece(member).stack), group, sortGroup);
        if (under >= 0) depths.push_back({under, DepthOf(sortGroup, false)});
    }
    return depths;
}

std::vector<GroupDepth> BoardState::RepositionSortGroups(int piece) const {
    std::vector<GroupDepth> depths;
    if (!IsPiece(piece)) return depths;
    const int group = Piece(piece).group;
    const int sortGroup = SortGroupOf(group);
    const TileStack& cell = Stack(Piece(piece).stack);
    if (cell.Count() > 0) depths.push_back({Piece(cell[cell.Count() - 1]).group, DepthOf(sortGroup, false)});
    for (int member : Members(group)) {
        const int under = FirstBelowTopInSortGroup(*this, Stack(Piece(member).stack), group, sortGroup);
        if (under >= 0) depths.push_back({under, DepthOf(sortGroup, true)});
    }
    return depths;
}

std::vector<int> BoardState::SortGroupsForLoadedGameState(bool shadows) const {
    std::vector<int> order;
    std::vector<int> children;
    for (int group = 0; group < PieceCount(); ++group) {
        const std::vector<int>& members = Members(group);
        int count = static_cast<int>(members.size());
        // Pieces on the board carry a shadow copy; pieces in the tray have none.
        if (shadows && !members.empty() && OnBoard(members.front())) count *= 2;
        order.push_back(group);
        children.push_back(count);
    }
    std::stable_sort(order.begin(), order.end(), [&children](int a, int b) {
        return children[static_cast<std::size_t>(a)] < children[static_cast<std::size_t>(b)];
    });
    return order;
}

}  // namespace board
