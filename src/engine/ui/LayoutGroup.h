#pragma once
// Base of the components that arrange their children's rectangles. The canvas pass calls
// SetLayout top-down, so a group places its children before they arrange their own. Children
// that are inactive or marked ignoreLayout are left alone. A group also reports the size its
// children need, so groups nest.

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <optional>
#include <vector>

namespace engine {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement {
public:
    const RectOffset& padding() const { return _padding; }
    void SetPadding(const RectOffset& padding) {
        _padding = padding;
        Changed();
    }
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) {
        _childAlignment = alignment;
        Changed();
    }

    virtual void SetLayout() = 0;

    void Awake() override;

protected:
    // A setting of the group changed: its canvas is laid out again.
    void Changed() const;
    std::vector<RectTransform*> RectChildren() const;
    RectTransform& ownRect() const;
    // Where content of this size (padding excluded) starts along the axis, from the left or top.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // The same with this group's size along the axis already known.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding, float available) const;
    // 0, 0.5 or 1 along x (left to right) or y (top to bottom).
    float AlignmentOnAxis(int axis) const;
    // Places a child `position` from the left (axis 0) or top (axis 1) edge; with a size, sizes it.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, std::optional<float> size);

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

}  // namespace engine
