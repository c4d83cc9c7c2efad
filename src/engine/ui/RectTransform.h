#pragma once
// The rectangle of a UI object, laid out against its parent's rectangle the way UI designers
// know it: two anchors (fractions of the parent rectangle, equal for a point anchor, apart for a
// stretched one), a pivot (fraction of its own rectangle), the pivot's offset from the anchor
// reference point (`anchoredPosition`) and the size beyond the anchors' span (`sizeDelta`).
//
// The object's Transform stays the single pose: the canvas pass writes the pivot's place into
// the Transform's local position, so world positions of UI objects are screen pixels (origin
// bottom-left, y up) and rotation and scale of the Transform turn and scale the rectangle.
// Moving the Transform directly (a tween of the position, re-parenting) is honoured: the next
// pass turns it back into an anchored position.
//
// Every change of the rectangle, and (as its Transform's observer) of the object's pose, place
// in the tree, activity and components, tells the canvas pass that its canvas needs laying out.

#include "engine/core/Component.h"
#include "engine/core/TransformObserver.h"
#include "engine/ui/UiRect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <optional>

namespace engine {

class RectTransform : public Component, public TransformObserver {
public:
    ~RectTransform() override;

    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    // The rectangle of `object`, added when it has none yet.
    static RectTransform& Of(GameObject& object);

    glm::vec2 anchorMin() const { return _anchorMin; }
    glm::vec2 anchorMax() const { return _anchorMax; }
    glm::vec2 pivot() const { return _pivot; }
    glm::vec2 anchoredPosition() const { return _anchoredPosition; }
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(glm::vec2 value) { Set(_anchorMin, value); }
    void SetAnchorMax(glm::vec2 value) { Set(_anchorMax, value); }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        Set(_anchorMin, min);
        Set(_anchorMax, max);
    }
    void SetPivot(glm::vec2 value) { Set(_pivot, value); }
    void SetAnchoredPosition(glm::vec2 value) { Set(_anchoredPosition, value); }
    void SetSizeDelta(glm::vec2 value) { Set(_sizeDelta, value); }

    // Lower-left and upper-right corners relative to the anchors.
    glm::vec2 offsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    glm::vec2 offsetMax() const { return _anchoredPosition + _sizeDelta * (glm::vec2(1) - _pivot); }
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void StretchToParent();

    // The rectangle in its own local space, relative to the pivot.
    UiRect rect() const;
    // The same, inside a parent rectangle given rather than found (not for a root canvas):
    // the canvas pass hands each rectangle its parent's instead of walking up for it.
    UiRect RectIn(const UiRect& parent) const;
    // The parent's rectangle in the parent's local space (a root canvas supplies its own).
    UiRect parentRect() const;
    // Where the pivot sits in the parent's local space.
    glm::vec2 LocalPivotPosition() const;

    // Keeps the anchors and sets the size along one axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, with this size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in world space (screen pixels for a canvas object after its canvas pass), in the
    // order lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // The point under a screen position, in this rectangle's local space (the plane of the
    // rectangle, followed along the screen's normal); none when the rectangle is edge-on.
    std::optional<glm::vec2> ScreenPointToLocalPoint(glm::vec2 screenPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    // The canvas pass: adopts a Transform moved from outside, then writes the pivot position.
    void SyncTransform() { SyncTransform(parentRect()); }
    // The same with the parent's rectangle (parentRect()) already known.
    void SyncTransform(const UiRect& parent);

    void Awake() override;
    void OnDestroy() override;
    void OnTransformChanged() override;

private:
    void Set(glm::vec2& field, glm::vec2 value) {
        if (field == value) return;
        field = value;
        OnTransformChanged();
    }

    glm::vec2 AnchorReference(const UiRect& parent) const;
    void StopObserving();

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _anchoredPosition{0, 0};
    glm::vec2 _sizeDelta{100, 100};
    // What the last pass put into the Transform; a fresh Transform counts as written at 0, so
    // an object placed by position before its first pass keeps that place.
    glm::vec2 _writtenPosition{0, 0};
    // Its Transform's observer since Awake.
    bool _observing = false;
};

}  // namespace engine
