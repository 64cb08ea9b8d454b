/*
 * Lays children out in a grid of equal cells. CellCounts decides the columns and rows, and both
 * ContentSize and Arrange rely on it, so the reported size and the placement agree on the grid. In
 * flexible mode the counts come from the current rectangle, so the content size changes with the
 * box.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace platform {

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
    n = std::max(n, 0);
    // At least 1, because this becomes a divisor below.
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        // Rounds up so that a part-filled last row still counts: 7 children in 3 columns give (7 +
        // 2) / 3 = 3 rows.
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = (n + rows - 1) / rows;
    } else {
        Vec2 box = GetRectTransform().Size();
        float w = box.x - padding.left - padding.right;
        float h = box.y - padding.top - padding.bottom;
        if (startAxis == Axis::Horizontal) {
            // A row has one gap fewer than cells, so one gap is added to the width before
            // dividing: width 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001
            // keeps an exact fit from being rounded down to 2, and a box too narrow for one cell
            // still gets one column.
            columns = std::max(
                1, static_cast<int>(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
            rows = (n + columns - 1) / columns;
        } else {
            rows = std::max(
                1, static_cast<int>(std::floor((h + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
            columns = (n + rows - 1) / rows;
        }
    }
}

Vec2 GridLayoutGroup::ContentSize() const {
    int n = static_cast<int>(LayoutChildren().size());
    int columns = 0, rows = 0;
    CellCounts(n, columns, rows);
    // With no cells the span is 0; the plain formula would give minus one gap.
    auto span = [](int count, float cell, float gap) {
        return count > 0 ? count * cell + (count - 1) * gap : 0.0f;
    };
    return {span(columns, cellSize.x, spacing.x) + padding.left + padding.right,
            span(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange() {
    auto children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = 0, rows = 0;
    CellCounts(n, columns, rows);
    // The block spans only the cells in use when there are fewer children than a full row.
    int usedColumns = startAxis == Axis::Horizontal ? std::min(columns, n) : columns;
    int usedRows = startAxis == Axis::Vertical ? std::min(rows, n) : rows;
    float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    float blockH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
    Vec2 box = GetRectTransform().Size();
    float innerW = box.x - padding.left - padding.right;
    float innerH = box.y - padding.top - padding.bottom;
    // The fraction shares out the spare room: 300 inside, a block of 200 and a fraction of 0.5
    // shift it by 50. A block larger than the box makes the spare room negative, so it then
    // overhangs the padded area.
    float x0 = padding.left + (innerW - blockW) * HorizontalFraction(childAlignment);
    float y0 = padding.top + (innerH - blockH) * VerticalFraction(childAlignment);
    for (int i = 0; i < n; ++i) {
        // Child 5 (counting from 0) lands in column 2, row 1 when filling rows of 3, and in column
        // 1, row 2 when filling columns of 3.
        int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        PlaceChild(*children[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
                   cellSize);
    }
}

}  // namespace platform
