#pragma once
// GridLayoutGroup: children in cells of one size, row by row or column by column from a chosen
// corner. The grid takes as many columns as fit its width (or a fixed number of columns or rows),
// and the block of cells it fills is placed by the alignment within the room inside the padding.
// Every child is given the cell size.
//
// It offers as its preferred width the columns it would like (a square-ish grid, or the fixed
// count) and as its height the rows its children then need at its current width, so that a
// ContentSizeFitter grows a scroll list's content row by row.
#include <glm/vec2.hpp>

#include "engine/ui/layout/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };
    // The axis along which consecutive children go: across a row first, or down a column.
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize() const { return cellSize_; }
    void setCellSize(glm::vec2 size) { cellSize_ = size; }
    glm::vec2 spacing() const { return spacing_; }
    void setSpacing(glm::vec2 spacing) { spacing_ = spacing; }
    Corner startCorner() const { return corner_; }
    void setStartCorner(Corner corner) { corner_ = corner; }
    StartAxis startAxis() const { return startAxis_; }
    void setStartAxis(StartAxis axis) { startAxis_ = axis; }
    Constraint constraint() const { return constraint_; }
    int constraintCount() const { return constraintCount_; }
    // A count below 1 reads as 1.
    void setConstraint(Constraint constraint, int count = 1);

    void calculateLayout(Axis axis) override;
    void setLayout(Axis axis) override;

  protected:
    void addSettings(Signature& sig) const override;

  private:
    // How many cells fit along an axis of `length` (at least 1).
    int fitting(Axis axis, float length) const;

    glm::vec2 cellSize_{100, 100};
    glm::vec2 spacing_{0, 0};
    Corner corner_ = Corner::TopLeft;
    StartAxis startAxis_ = StartAxis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
