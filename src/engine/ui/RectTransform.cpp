/*
 * Turns anchors, pivot, anchoredPosition and sizeDelta into a rectangle and keeps it in step with
 * the object's Transform. RectIn derives the size, and AnchorReference the point that
 * anchoredPosition is measured from; both need the parent's rectangle, which parentRect finds by
 * recursing upwards until a root canvas or a parent without a RectTransform. Setters write through
 * Set, which reports a change only when a value differs. SyncTransform later moves the Transform,
 * so world corners and screen tests can lag behind a setter until it has run.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <cmath>

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

RectTransform::~RectTransform() { StopObserving(); }

void RectTransform::Awake() {
    transform().SetObserver(this);
    _observing = true;
    OnTransformChanged();
}

void RectTransform::OnDestroy() {
    OnTransformChanged();
    StopObserving();
}

void RectTransform::StopObserving() {
    // Lets go only while this is still the registered observer, so one that took over later is not
    // cut off. The flag is tested first, which keeps the destructor away from the Transform once
    // OnDestroy has run.
    if (_observing && transform().observer() == this) transform().SetObserver(nullptr);
    _observing = false;
}

void RectTransform::OnTransformChanged() { UiLayout::MarkChanged(*this); }

void RectTransform::SetOffsetMin(glm::vec2 value) {
    // Taken before either field is written, because offsetMin reads both. The opposite corner
    // stays put: with pivot 0.5, position 0 and size 100, moving the minimum from -50 to -30 gives
    // size 80 and position 10, so the maximum is still 50.
    const glm::vec2 change = value - offsetMin();
    Set(_sizeDelta, _sizeDelta - change);
    Set(_anchoredPosition, _anchoredPosition + change * (glm::vec2(1) - _pivot));
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 change = value - offsetMax();
    Set(_sizeDelta, _sizeDelta + change);
    Set(_anchoredPosition, _anchoredPosition + change * _pivot);
}

void RectTransform::StretchToParent() {
    Set(_anchorMin, {0, 0});
    Set(_anchorMax, {1, 1});
    Set(_anchoredPosition, {0, 0});
    Set(_sizeDelta, {0, 0});
}

UiRect RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return {};
    if (auto* parentRect = parent->gameObject().GetComponent<RectTransform>()) return parentRect->rect();
    return {};
}

UiRect RectTransform::rect() const {
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return canvas->rect();
    return RectIn(parentRect());
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
    // In a parent 200 wide, anchors 0.25 and 0.75 with a sizeDelta of -20 give 100 - 20 = 80; a
    // pivot of 0.5 then puts the left side at -40.
    const glm::vec2 size = parent.size * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-size * _pivot, size};
}

glm::vec2 RectTransform::AnchorReference(const UiRect& parent) const {
    const glm::vec2 low = parent.min + parent.size * _anchorMin;
    const glm::vec2 high = parent.min + parent.size * _anchorMax;
    // Using the pivot as the fraction between the anchors makes a rectangle with zero
    // anchoredPosition and sizeDelta cover the anchors' span exactly.
    return low + (high - low) * _pivot;
}

glm::vec2 RectTransform::LocalPivotPosition() const { return AnchorReference(parentRect()) + _anchoredPosition; }

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const UiRect parent = parentRect();
    glm::vec2 sizeDelta = _sizeDelta;
    // Inverts RectIn for one axis: 150 wide with anchors spanning a 200 parent needs -50. It fits
    // the parent's present size, so a stretched rectangle still changes when the parent does.
    sizeDelta[i] = size - parent.size[i] * (_anchorMax[i] - _anchorMin[i]);
    Set(_sizeDelta, sizeDelta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = edge == Edge::Left || edge == Edge::Right ? 0 : 1;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    glm::vec2 anchorMin = _anchorMin, anchorMax = _anchorMax, sizeDelta = _sizeDelta, position = _anchoredPosition;
    anchorMin[i] = anchor;
    anchorMax[i] = anchor;
    sizeDelta[i] = size;
    // y grows upwards, so insets from the top or right count negative. Inset 10, size 40 and pivot
    // 0.5 give 10 + 20 = 30 from the left edge, or -10 - 20 = -30 from the top one.
    position[i] = fromEnd ? -inset - size * (1 - _pivot[i]) : inset + size * _pivot[i];
    Set(_anchorMin, anchorMin);
    Set(_anchorMax, anchorMax);
    Set(_sizeDelta, sizeDelta);
    Set(_anchoredPosition, position);
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const UiRect r = rect();
    const glm::mat4& world = transform().localToWorldMatrix();
    const glm::vec2 corners[4] = {r.min, {r.min.x, r.max().y}, r.max(), {r.max().x, r.min.y}};
    std::array<glm::vec3, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = glm::vec3(world * glm::vec4(corners[i], 0, 1));
    return out;
}

std::optional<glm::vec2> RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint) const {
    // The screen looks along +z; intersect that line with the rectangle's plane.
    const glm::mat4& world = transform().localToWorldMatrix();
    const glm::vec3 origin(world[3]);
    const glm::vec3 normal = glm::cross(glm::vec3(world[0]), glm::vec3(world[1]));
    constexpr float edgeOn = 1e-6f;
    // normal.z is the divisor below. It also vanishes when the x or y scale is zero, as the cross
    // product is then zero.
    if (std::abs(normal.z) < edgeOn) return std::nullopt;
    const float z = origin.z - (normal.x * (screenPoint.x - origin.x) + normal.y * (screenPoint.y - origin.y)) / normal.z;
    const glm::vec3 local = transform().InverseTransformPoint({screenPoint, z});
    // A zero z scale passes the test above yet leaves the matrix without an inverse, so non-finite
    // results are turned away here.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return std::nullopt;
    return glm::vec2(local);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    auto local = ScreenPointToLocalPoint(screenPoint);
    return local && rect().Contains(*local);
}

void RectTransform::SyncTransform(const UiRect& parent) {
    Transform& t = transform();
    const glm::vec3 local = t.localPosition();
    // A position other than the last one written was set from outside and must be adopted before
    // writing, or it would be overwritten. With the reference at 100 and 130 written last, a move
    // to 150 makes anchoredPosition 50, and the write below has nothing left to do.
    if (glm::vec2(local) != _writtenPosition) Set(_anchoredPosition, glm::vec2(local) - AnchorReference(parent));
    const glm::vec2 pivotPosition = AnchorReference(parent) + _anchoredPosition;
    if (pivotPosition != glm::vec2(local)) t.SetLocalPosition({pivotPosition, local.z});
    _writtenPosition = pivotPosition;
}

}  // namespace engine
