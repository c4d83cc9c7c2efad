#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    Sizes sizes;
    if (_controlSize[axis]) {
        sizes.min = LayoutUtility::GetMinSize(child.gameObject(), axis);
        sizes.preferred = LayoutUtility::GetPreferredSize(child.gameObject(), axis);
        sizes.flexible = LayoutUtility::GetFlexibleSize(child.gameObject(), axis);
    } else {
        sizes.min = sizes.preferred = child.rect().size[axis];
    }
    if (_forceExpand[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
    const float padding = axis == 0 ? this->padding().horizontal() : this->padding().vertical();
    const bool across = _vertical != (axis == 1);  // the axis the children are not lined up on
    Sizes total{padding, padding, 0};
    const auto children = RectChildren();
    for (const RectTransform* child : children) {
        const Sizes sizes = ChildSizes(*child, axis);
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
    if (!across && !children.empty()) {
        total.min -= _spacing;
        total.preferred -= _spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    SetChildrenAlongAxis(0);
    SetChildrenAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = ownRect().rect().size[axis];
    const float padding = axis == 0 ? this->padding().horizontal() : this->padding().vertical();
    const float alignment = AlignmentOnAxis(axis);
    const bool across = _vertical != (axis == 1);
    auto children = RectChildren();
    if (_reverse) std::reverse(children.begin(), children.end());

    if (across) {
        const float inner = size - padding;
        for (RectTransform* child : children) {
            const Sizes sizes = ChildSizes(*child, axis);
            const float required = std::clamp(inner, sizes.min, sizes.flexible > 0 ? size : sizes.preferred);
            const float start = GetStartOffset(axis, required);
            if (_controlSize[axis]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float offsetInCell = (required - child->rect().size[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell, child->rect().size[axis]);
            }
        }
        return;
    }

    const Sizes total = Totals(axis);
    float position = axis == 0 ? this->padding().left : this->padding().top;
    float flexibleShare = 0;
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible == 0) position = GetStartOffset(axis, total.preferred - padding);
        else flexibleShare = surplus / total.flexible;
    }
    // Between the minimum and the preferred sizes when the group is too small for the preferred.
    float minToPreferred = 0;
    if (total.min != total.preferred) minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        const Sizes sizes = ChildSizes(*child, axis);
        const float childSize = sizes.min + (sizes.preferred - sizes.min) * minToPreferred + sizes.flexible * flexibleShare;
        if (_controlSize[axis]) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float own = child->rect().size[axis];
            SetChildAlongAxis(*child, axis, position + (childSize - own) * alignment, own);
        }
        position += childSize + _spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Describe(TypeDescriptor<HorizontalOrVerticalLayoutGroup>& d) {
    d.Property("childAlignment", &LayoutGroup::childAlignment,
               [](HorizontalOrVerticalLayoutGroup& g, TextAnchor value) { g.SetChildAlignment(value); });
    d.Field("spacing", &HorizontalOrVerticalLayoutGroup::_spacing);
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
