/*
 * Rejects contradictory anchor keys and writes the given keys to a RectTransform, the broad ones
 * first so that the single-value ones can refine them.
 */
#include "engine/content/TemplateRect.h"

#include "engine/content/LoadContext.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void TemplateRect::Check(LoadContext& context) const {
    // Either of the two is enough to clash with anchor or stretch.
    const bool anchors = anchorMin || anchorMax;
    if (anchor && anchors) {
        LoadContext::Scope scope(context, "anchor");
        context.Fail("anchor sets both anchors; write either anchor or anchorMin and anchorMax");
    }
    if (stretch && (anchor || anchors)) {
        LoadContext::Scope scope(context, "stretch");
        context.Fail("stretch sets both anchors; it cannot go with anchor, anchorMin or anchorMax");
    }
}

void TemplateRect::ApplyTo(RectTransform& rect) const {
    // Must come before position and size, which replace these zeros: with stretch, a size of [-40,
    // 0] leaves the rectangle 40 narrower than its parent.
    if (stretch) {
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetAnchoredPosition({0, 0});
        rect.SetSizeDelta({0, 0});
    }
    if (anchor) rect.SetAnchors(*anchor, *anchor);
    if (anchorMin) rect.SetAnchorMin(*anchorMin);
    if (anchorMax) rect.SetAnchorMax(*anchorMax);
    if (pivot) rect.SetPivot(*pivot);
    if (position) rect.SetAnchoredPosition(*position);
    if (size) rect.SetSizeDelta(*size);
}

}  // namespace engine
