#pragma once
// Overrides the sizes a layout group reads for this object, or takes it out of the layout
// altogether (`ignoreLayout`, used to hide a button without leaving a gap). Values below 0 are
// "not set" and leave the object's own components to answer.

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UiLayout.h"

#include <glm/vec2.hpp>

namespace engine {

template <typename T>
class TypeDescriptor;

class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool value) { Set(_ignoreLayout, value); }
    glm::vec2 minSize() const { return _min; }
    void SetMinSize(glm::vec2 value) { Set(_min, value); }
    glm::vec2 preferredSize() const { return _preferred; }
    void SetPreferredSize(glm::vec2 value) { Set(_preferred, value); }
    glm::vec2 flexibleSize() const { return _flexible; }
    void SetFlexibleSize(glm::vec2 value) { Set(_flexible, value); }

    float MinSize(int axis) const override { return _min[axis]; }
    float PreferredSize(int axis) const override { return _preferred[axis]; }
    float FlexibleSize(int axis) const override { return _flexible[axis]; }
    int LayoutPriority() const override { return 1; }

    static void Describe(TypeDescriptor<LayoutElement>& d);

private:
    template <typename T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        UiLayout::MarkChanged(*this);
    }

    bool _ignoreLayout = false;
    glm::vec2 _min{-1, -1};
    glm::vec2 _preferred{-1, -1};
    glm::vec2 _flexible{-1, -1};
};

}  // namespace engine
