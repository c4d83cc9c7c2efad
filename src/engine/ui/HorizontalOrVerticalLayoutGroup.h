#pragma once
// Lines its children up in a row (horizontal) or a column (vertical) with `spacing` between
// them. With "control child size" on an axis the group sizes the children from their layout
// sizes (min, preferred, flexible), sharing out extra room by flexibility; "force expand"
// treats every child as flexible so the children fill the group. Without control the children
// keep their own sizes and are only positioned, aligned by childAlignment.

#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiRect.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return _spacing; }
    void SetSpacing(float spacing) {
        _spacing = spacing;
        Changed();
    }
    bool childControlWidth() const { return _controlSize[0]; }
    bool childControlHeight() const { return _controlSize[1]; }
    void SetChildControlSize(bool width, bool height) {
        _controlSize[0] = width;
        _controlSize[1] = height;
        Changed();
    }
    bool childForceExpandWidth() const { return _forceExpand[0]; }
    bool childForceExpandHeight() const { return _forceExpand[1]; }
    void SetChildForceExpand(bool width, bool height) {
        _forceExpand[0] = width;
        _forceExpand[1] = height;
        Changed();
    }
    bool reverseArrangement() const { return _reverse; }
    void SetReverseArrangement(bool value) {
        _reverse = value;
        Changed();
    }

    void SetLayout() override;
    float MinSize(int axis) const override { return Totals(axis, nullptr).min; }
    float PreferredSize(int axis) const override { return Totals(axis, nullptr).preferred; }
    float FlexibleSize(int axis) const override { return Totals(axis, nullptr).flexible; }

    static void Describe(TypeDescriptor<HorizontalOrVerticalLayoutGroup>& d);

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    struct Sizes {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
    };
    // `own`, when given, is this group's rectangle inside a canvas: the children's rectangles
    // are laid out in it rather than each walking up to the canvas for it (a group never
    // changes its own rectangle). Null: each child finds its own.
    static UiRect ChildRect(const RectTransform& child, const UiRect* own);
    Sizes ChildSizes(const RectTransform& child, int axis, const UiRect* own) const;
    Sizes Totals(int axis, const UiRect* own) const;
    void SetChildrenAlongAxis(int axis);

    bool _vertical;
    float _spacing = 0;
    bool _controlSize[2] = {false, false};
    bool _forceExpand[2] = {true, true};
    bool _reverse = false;
};

}  // namespace engine
