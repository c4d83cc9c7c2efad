#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a chosen
// corner. The number of columns or rows can be fixed; otherwise as many cells fit across the
// group's rectangle as its width allows.

#include "engine/ui/LayoutGroup.h"

#include <glm/vec2.hpp>

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize() const { return _cellSize; }
    void SetCellSize(glm::vec2 size) {
        _cellSize = size;
        Changed();
    }
    glm::vec2 spacing() const { return _spacing; }
    void SetSpacing(glm::vec2 spacing) {
        _spacing = spacing;
        Changed();
    }
    Corner startCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner) {
        _startCorner = corner;
        Changed();
    }
    Axis startAxis() const { return _startAxis; }
    void SetStartAxis(Axis axis) {
        _startAxis = axis;
        Changed();
    }
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) {
        _constraint = constraint;
        Changed();
    }
    int constraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count) {
        _constraintCount = count < 1 ? 1 : count;
        Changed();
    }

    void SetLayout() override;
    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int /*axis*/) const override { return 0; }

private:
    // Cells that fit along an axis of the group's rectangle (at least 1).
    int FittingCells(int axis) const;

    glm::vec2 _cellSize{100, 100};
    glm::vec2 _spacing{0, 0};
    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace engine
