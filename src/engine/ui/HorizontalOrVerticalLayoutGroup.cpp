/*
 * Measures a group's children and places them in a line. SetLayout runs one routine per axis:
 * across the line each child is fitted on its own, while along the line Totals first sums the
 * sizes that ChildSizes reports and the room is then shared out. The header's size queries use the
 * same Totals with a null rectangle, so what the group asks for and what it hands out rest on one
 * calculation.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

UiRect HorizontalOrVerticalLayoutGroup::ChildRect(const RectTransform& child, const UiRect* own) {
    return own ? child.RectIn(*own) : child.rect();
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis,
                                                                                   const UiRect* own) const {
    Sizes sizes;
    if (_controlSize[axis]) {
        sizes.min = LayoutUtility::GetMinSize(child.gameObject(), axis);
        sizes.preferred = LayoutUtility::GetPreferredSize(child.gameObject(), axis);
        sizes.flexible = LayoutUtility::GetFlexibleSize(child.gameObject(), axis);
    } else {
        // With equal minimum and preferred sizes, an uncontrolled child's slot never shrinks below
        // its current size.
        sizes.min = sizes.preferred = ChildRect(child, own).size[axis];
    }
    // Raises the flexibility to at least 1, so a child that already has 3 still takes the larger
    // share.
    if (_forceExpand[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis, const UiRect* own) const {
    const float padding = axis == 0 ? this->padding().horizontal() : this->padding().vertical();
    const bool across = _vertical != (axis == 1);  // the axis the children are not lined up on
    Sizes total{padding, padding, 0};
    const auto children = RectChildren();
    for (const RectTransform* child : children) {
        const Sizes sizes = ChildSizes(*child, axis, own);
        // Across the line the largest child decides, so padding goes inside each comparison; along
        // it the sizes add up.
        if (across) {
            total.min = std::max(total.min, sizes.min + padding);
            total.preferred = std::max(total.preferred, sizes.preferred + padding);
            total.flexible = std::max(total.flexible, sizes.flexible);
        } else {
            total.min += sizes.min + _spacing;
            total.preferred += sizes.preferred + _spacing;
            total.flexible += sizes.flexible;
        }
    }
    // Each child added a spacing after itself, so the last one is taken back. Children of 50 and
    // 30 with spacing 10 and padding 20 give 110. An empty group stays at its padding.
    if (!across && !children.empty()) {
        total.min -= _spacing;
        total.preferred -= _spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    // Widths are set before heights are measured, so a height that depends on the width sees the
    // new one.
    SetChildrenAlongAxis(0);
    SetChildrenAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const UiRect ownNow = ownRect().rect();
    // Outside a canvas a child could be a root canvas, whose rectangle is its own.
    const UiRect* own = gameObject().GetComponentInParent<Canvas>() ? &ownNow : nullptr;
    const float size = ownNow.size[axis];
    const float padding = axis == 0 ? this->padding().horizontal() : this->padding().vertical();
    const float alignment = AlignmentOnAxis(axis);
    const bool across = _vertical != (axis == 1);
    auto children = RectChildren();
    if (_reverse) std::reverse(children.begin(), children.end());

    if (across) {
        const float inner = size - padding;
        for (RectTransform* child : children) {
            const Sizes sizes = ChildSizes(*child, axis, own);
            // A flexible child may fill the inner room, others stop at their preferred size. With
            // inner 180, minimum 50 and preferred 100 the slot is 180 or 100.
            const float required = std::clamp(inner, sizes.min, sizes.flexible > 0 ? size : sizes.preferred);
            const float start = GetStartOffset(axis, required, size);
            if (_controlSize[axis]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float childSize = ChildRect(*child, own).size[axis];
                const float offsetInCell = (required - childSize) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell, childSize);
            }
        }
        return;
    }

    const Sizes total = Totals(axis, own);
    float position = axis == 0 ? this->padding().left : this->padding().top;
    float flexibleShare = 0;
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        // Without flexible children the whole block is aligned as one. Otherwise a surplus of 90
        // over flexibilities 1 and 2 gives 30 and 60.
        if (total.flexible == 0) position = GetStartOffset(axis, total.preferred - padding, size);
        else flexibleShare = surplus / total.flexible;
    }
    // Between the minimum and the preferred sizes when the group is too small for the preferred.
    float minToPreferred = 0;
    // Size 150 between minimum 100 and preferred 200 gives 0.5. Equal totals skip the division by
    // zero, and below the minimum the factor stays 0, so children keep their minimum and run past
    // the group.
    if (total.min != total.preferred) minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        const Sizes sizes = ChildSizes(*child, axis, own);
        const float childSize = sizes.min + (sizes.preferred - sizes.min) * minToPreferred + sizes.flexible * flexibleShare;
        if (_controlSize[axis]) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float current = ChildRect(*child, own).size[axis];
            SetChildAlongAxis(*child, axis, position + (childSize - current) * alignment, current);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children spread out
        // when expansion is forced.
        position += childSize + _spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Describe(TypeDescriptor<HorizontalOrVerticalLayoutGroup>& d) {
    d.Property("childAlignment", &LayoutGroup::childAlignment,
               [](HorizontalOrVerticalLayoutGroup& g, TextAnchor value) { g.SetChildAlignment(value); });
    d.Field("spacing", &HorizontalOrVerticalLayoutGroup::_spacing);
    // The width and height flags are array elements, which a pointer to member cannot name, hence
    // a getter and a lambda for each.
    d.Property("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth,
               [](HorizontalOrVerticalLayoutGroup& g, bool value) { g._controlSize[0] = value; });
    d.Property("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight,
               [](HorizontalOrVerticalLayoutGroup& g, bool value) { g._controlSize[1] = value; });
    d.Property("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth,
               [](HorizontalOrVerticalLayoutGroup& g, bool value) { g._forceExpand[0] = value; });
    d.Property("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight,
               [](HorizontalOrVerticalLayoutGroup& g, bool value) { g._forceExpand[1] = value; });
    d.Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::_reverse);
}

}  // namespace engine
