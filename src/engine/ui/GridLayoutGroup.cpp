/*
 * Arranges children in equal cells, in rows or columns. MinSize and PreferredSize report the space
 * the grid wants on an axis, and SetLayout places the children; all three take their cell counts
 * from the constraint, or, for a flexible grid, mostly from how many cells FittingCells finds room
 * for in the current rectangle.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rounds up, so a part-filled line counts as a whole one: 7 children in lines of 3 need 3 lines.
int CeilDiv(int value, int divisor) { return divisor > 0 ? (value + divisor - 1) / divisor : value; }

}  // namespace

int GridLayoutGroup::FittingCells(int axis) const {
    const float step = _cellSize[axis] + _spacing[axis];
    const int childCount = static_cast<int>(RectChildren().size());
    // Cells that take up no room would all fit, and dividing by the step would fail, so the child
    // count is the answer.
    if (step <= 0) return std::max(childCount, 1);
    const float inset = axis == 0 ? padding().horizontal() : padding().vertical();
    const float size = ownRect().rect().size[axis];
    // A row of n cells has only n - 1 gaps, so one spacing is added before dividing: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3, not 2. The small extra keeps rounding
    // errors from losing a cell that just fits.
    return std::max(1, static_cast<int>(std::floor((size - inset + _spacing[axis] + 0.001f) / step)));
}

// A flexible grid can shrink to one column, but its height follows from the columns that fit the
// present width, so the width must be settled before the height is asked for.
float GridLayoutGroup::MinSize(int axis) const {
    const int n = static_cast<int>(RectChildren().size());
    int cells = 1;
    if (axis == 0) {
        if (_constraint == Constraint::FixedColumnCount) cells = _constraintCount;
        else if (_constraint == Constraint::FixedRowCount) cells = CeilDiv(n, _constraintCount);
    } else {
        if (_constraint == Constraint::FixedColumnCount) cells = CeilDiv(n, _constraintCount);
        else if (_constraint == Constraint::FixedRowCount) cells = _constraintCount;
        else cells = CeilDiv(n, FittingCells(0));
    }
    const float inset = axis == 0 ? padding().horizontal() : padding().vertical();
    return inset + (_cellSize[axis] + _spacing[axis]) * cells - _spacing[axis];
}

float GridLayoutGroup::PreferredSize(int axis) const {
    if (axis == 1 || _constraint != Constraint::Flexible) return MinSize(axis);
    // Left free, a grid would like to be square.
    const int n = static_cast<int>(RectChildren().size());
    // 7 children give a root of about 2.65, hence 3 columns; an empty grid still counts one.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    return padding().horizontal() + (_cellSize.x + _spacing.x) * columns - _spacing.x;
}

void GridLayoutGroup::SetLayout() {
    const auto children = RectChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = 1;
    int rows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        columns = _constraintCount;
        rows = std::max(1, CeilDiv(n, columns));
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = _constraintCount;
        columns = std::max(1, CeilDiv(n, rows));
    } else {
        columns = FittingCells(0);
        rows = FittingCells(1);
    }

    const bool horizontalFirst = _startAxis == Axis::Horizontal;
    const int perLine = horizontalFirst ? columns : rows;
    // Counts are capped at what n children can fill, so the alignment below works on the occupied
    // block: 2 children where 5 columns fit take up 2 columns, not 5.
    const int usedColumns = horizontalFirst ? std::clamp(columns, 1, n) : std::clamp(columns, 1, CeilDiv(n, perLine));
    const int usedRows = horizontalFirst ? std::clamp(rows, 1, CeilDiv(n, perLine)) : std::clamp(rows, 1, n);
    const glm::vec2 required{usedColumns * _cellSize.x + (usedColumns - 1) * _spacing.x,
                             usedRows * _cellSize.y + (usedRows - 1) * _spacing.y};
    const glm::vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    const bool fromRight = _startCorner == Corner::UpperRight || _startCorner == Corner::LowerRight;
    const bool fromBottom = _startCorner == Corner::LowerLeft || _startCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        // With 3 cells per line, child 4 lands in column 1, row 1 either way; child 2 is column 2,
        // row 0 when filling rows, and column 0, row 2 when filling columns.
        int column = horizontalFirst ? i % perLine : i / perLine;
        int row = horizontalFirst ? i / perLine : i % perLine;
        // Mirrors within the used block, so that child 0 sits in the chosen corner: of 3 used
        // columns, column 0 becomes 2.
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        SetChildAlongAxis(*children[i], 0, start.x + (_cellSize.x + _spacing.x) * column, _cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (_cellSize.y + _spacing.y) * row, _cellSize.y);
    }
}

}  // namespace engine
