#pragma once
// A layout box that places its children in cells of one size, row by row from the top-left corner
// (or column by column), as many per row as fit the box's width, or a fixed number of columns or rows.

#include "platform/ui/LayoutGroup.h"

namespace platform {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };  // fill rows first, or columns first
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows for a number of children in the current rectangle.
    void CellCounts(int children, int& columns, int& rows) const;
    Vec2 ContentSize() const override;
    void Arrange() override;
};

}  // namespace platform
