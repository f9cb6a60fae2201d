/*
 * Computes the size a grid asks for, then places its children in cells. The horizontal
 * calculateLayout() must come first, because it collects the children_ that the vertical pass and
 * setLayout() reuse. A Flexible grid's height depends on the object's current width, so the width
 * has to be set before the vertical pass. Both stages count columns with fitting(), which keeps
 * the rows asked for in line with the columns placed.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Object.h"

namespace engine {
namespace {

// A hair of slack so that a width of exactly n cells counts n, not n - 1, after rounding.
constexpr float kFitSlack = 0.001f;

// Whole lines of `b` needed for `a` items. Wide enough for a count of "as many as fit" (INT_MAX).
int ceilDiv(int a, int b) {
    // 7 items in lines of 3 give (7 + 2) / 3 = 3. `b` must be at least 1, which the clamps in
    // setConstraint() and fitting() ensure.
    return static_cast<int>((static_cast<long long>(a) + b - 1) / b);
}

}  // namespace

void GridLayoutGroup::setConstraint(Constraint constraint, int count) {
    constraint_ = constraint;
    constraintCount_ = std::max(1, count);
}

// A new setting that affects the layout must be added here too, or changing it leaves the
// signature the same.
void GridLayoutGroup::addSettings(Signature& sig) const {
    sig.add(cellSize_).add(spacing_).add(static_cast<int>(corner_)).add(static_cast<int>(startAxis_));
    sig.add(static_cast<int>(constraint_)).add(constraintCount_);
}

int GridLayoutGroup::fitting(Axis axis, float length) const {
    int i = index(axis);
    float step = cellSize_[i] + spacing_[i];
    if (step <= 0) return INT_MAX;
    // n cells have only n - 1 gaps, so one spacing is added before dividing by the step: 320 of
    // room with cells of 100 and spacing 10 gives 330 / 110 = 3. Room for less than one cell still
    // counts as 1.
    float inner = length - paddingAlong(axis) + spacing_[i] + kFitSlack;
    return std::max(1, static_cast<int>(std::floor(inner / step)));
}

void GridLayoutGroup::calculateLayout(Axis axis) {
    if (axis == Axis::Horizontal) collectChildren();
    const int count = static_cast<int>(children_.size());
    int minCells = 1, preferredCells = 1;
    if (axis == Axis::Horizontal) {
        switch (constraint_) {
            case Constraint::FixedColumnCount:
                minCells = preferredCells = constraintCount_;
                break;
            case Constraint::FixedRowCount:
                minCells = preferredCells = std::max(1, ceilDiv(count, constraintCount_));
                break;
            case Constraint::Flexible:
                // Five children prefer ceil(2.24) = 3 columns, while the minimum stays at one.
                preferredCells =
                    std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
                break;
        }
    } else {
        switch (constraint_) {
            case Constraint::FixedColumnCount:
                minCells = ceilDiv(count, constraintCount_);
                break;
            case Constraint::FixedRowCount:
                minCells = constraintCount_;
                break;
            case Constraint::Flexible: {
                int columns = fitting(Axis::Horizontal, object().transform().size().x);
                // INT_MAX means that the step is not positive and nothing limits the columns, so
                // one row is enough.
                minCells = columns == INT_MAX ? 1 : ceilDiv(count, columns);
                break;
            }
        }
        preferredCells = minCells;
    }
    const int i = index(axis);
    auto length = [&](int cells) {
        return paddingAlong(axis) + (cellSize_[i] + spacing_[i]) * cells - spacing_[i];
    };
    // With a spacing more negative than the cell is wide, more cells make a shorter length; the
    // max keeps the preferred size from falling below the minimum.
    totals_[i] = {length(minCells), std::max(length(minCells), length(preferredCells)), 0};
}

void GridLayoutGroup::setLayout(Axis axis) {
    // Cells are placed once both sizes are known: the columns that fit depend on the width, and
    // the block's place on both.
    if (axis == Axis::Horizontal) return;
    const int count = static_cast<int>(children_.size());
    // The clamps below use count as an upper bound, which must not be less than their lower bound
    // of 1.
    if (count == 0) return;
    const glm::vec2 size = object().transform().size();

    int columns = 1, rows = 1;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            columns = constraintCount_;
            rows = std::max(1, ceilDiv(count, columns));
            break;
        case Constraint::FixedRowCount:
            rows = constraintCount_;
            columns = std::max(1, ceilDiv(count, rows));
            break;
        case Constraint::Flexible:
            columns = fitting(Axis::Horizontal, size.x);
            rows = fitting(Axis::Vertical, size.y);
            break;
    }

    // The cells in use: a grid of five children in rows of three fills two rows, and an
    // alignment centres those two rather than every row that would fit.
    const bool byRows = startAxis_ == StartAxis::Horizontal;
    const int perLine = byRows ? columns : rows;
    const int lines = ceilDiv(count, perLine);
    // Five children going by rows, with 3 columns and room for 4 rows, make 2 lines, so the block
    // is 3 by 2. The clamps also bring an INT_MAX from fitting() down to a real count before it is
    // multiplied by the cell size.
    const int usedColumns = byRows ? std::clamp(columns, 1, count) : std::clamp(columns, 1, lines);
    const int usedRows = byRows ? std::clamp(rows, 1, lines) : std::clamp(rows, 1, count);

    const glm::vec2 required{usedColumns * cellSize_.x + (usedColumns - 1) * spacing_.x,
                             usedRows * cellSize_.y + (usedRows - 1) * spacing_.y};
    const glm::vec2 start{startOffset(Axis::Horizontal, required.x), startOffset(Axis::Vertical, required.y)};
    const bool fromRight = corner_ == Corner::TopRight || corner_ == Corner::BottomRight;
    const bool fromBottom = corner_ == Corner::BottomLeft || corner_ == Corner::BottomRight;

    for (int n = 0; n < count; ++n) {
        int column = byRows ? n % perLine : n / perLine;
        int row = byRows ? n / perLine : n % perLine;
        // The corner mirrors the cell index but not the order of the children. In rows of three,
        // child 3 is at column 0 of row 1; from the right it goes to column 2, so an incomplete
        // last row starts at the chosen side.
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        Transform& child = *children_[n];
        placeChild(child, Axis::Horizontal, start.x + (cellSize_.x + spacing_.x) * column, cellSize_.x);
        placeChild(child, Axis::Vertical, start.y + (cellSize_.y + spacing_.y) * row, cellSize_.y);
    }
}

}  // namespace engine
