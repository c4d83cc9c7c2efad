/*
 * Works out which children count, where a block of content starts inside the padding, and how one
 * child is pinned to an edge. A derived SetLayout can collect RectChildren, ask GetStartOffset for
 * the first position and hand each place to SetChildAlongAxis. The protected helpers change
 * nothing on the group itself.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void LayoutGroup::Awake() { RectTransform::Of(gameObject()); }

void LayoutGroup::Changed() const { UiLayout::MarkChanged(*this); }

RectTransform& LayoutGroup::ownRect() const { return RectTransform::Of(gameObject()); }

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : transform().children()) {
        GameObject& object = child->gameObject();
        if (!LayoutUtility::TakesPartInLayout(object)) continue;
        if (auto* rect = object.GetComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(_childAlignment) : VerticalFractionFromTop(_childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    return GetStartOffset(axis, requiredSpaceWithoutPadding, ownRect().rect().size[axis]);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding, float available) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? _padding.horizontal() : _padding.vertical());
    const float surplus = available - required;
    // Surplus left after content and padding is shared out by the alignment fraction: with 100
    // available, 60 of content and 10 of padding on either side, centred content starts at 10 + 20
    // * 0.5 = 20. Oversized content makes the surplus negative, so it starts before the padding
    // unless aligned to the left or top.
    return (axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, std::optional<float> size) {
    // Without a size the child keeps its sizeDelta, which becomes its whole size because the call
    // below puts both anchors on one edge.
    const float extent = size ? *size : child.sizeDelta()[axis];
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position, extent);
}

}  // namespace engine
