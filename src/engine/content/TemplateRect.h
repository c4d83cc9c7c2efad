#pragma once
// Where the UI object of a template node sits in its parent's rectangle (see RectTransform):
// "anchor" puts both anchors on one point of the parent, "stretch" spreads them over the whole
// parent with no margin, the other keys set one value each (applied after those two, so a
// stretched rectangle can still keep margins). Absent keys keep the object's values: a fresh
// rectangle's defaults, or those of a nested template's root.
//
//     "rect": {"anchor": [0.5, 1], "position": [0, -110], "size": [360, 110]}

#include "engine/reflect/TypeDescriptor.h"

#include <glm/vec2.hpp>

#include <optional>

namespace engine {

class LoadContext;
class RectTransform;

struct TemplateRect {
    bool stretch = false;
    std::optional<glm::vec2> anchor;
    std::optional<glm::vec2> anchorMin;
    std::optional<glm::vec2> anchorMax;
    std::optional<glm::vec2> pivot;
    std::optional<glm::vec2> position;  // the anchored position
    std::optional<glm::vec2> size;      // the size beyond the anchors' span

    // Fails, through `context` standing at this rectangle, when keys contradict each other.
    void Check(LoadContext& context) const;
    void ApplyTo(RectTransform& rect) const;

    static void Describe(TypeDescriptor<TemplateRect>& d) {
        d.Field("stretch", &TemplateRect::stretch);
        d.Field("anchor", &TemplateRect::anchor);
        d.Field("anchorMin", &TemplateRect::anchorMin);
        d.Field("anchorMax", &TemplateRect::anchorMax);
        d.Field("pivot", &TemplateRect::pivot);
        d.Field("position", &TemplateRect::position);
        d.Field("size", &TemplateRect::size);
    }
};

}  // namespace engine
