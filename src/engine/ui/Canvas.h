#pragma once
// The root of a screen UI tree. A canvas covers the whole window; its rectangle is the
// reference resolution scaled to the window: the scale factor is the weighted geometric mean of
// window width / reference width and window height / reference height, weighted by
// `matchWidthOrHeight` (0 = follow the width, 1 = follow the height). Canvases are drawn in
// ascending `sortOrder` (equal orders in creation order), so a higher order is on top.
// A canvas nested under another canvas's tree only marks a sub-tree; the root canvas lays it
// out and draws it in place.

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Graphic;
template <typename T>
class TypeDescriptor;

class Canvas : public Component {
public:
    static constexpr glm::vec2 DefaultReferenceResolution{1080, 1920};

    glm::vec2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 value);
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);
    int sortOrder() const { return _sortOrder; }
    void SetSortOrder(int value) { _sortOrder = value; }

    // No canvas above it in the hierarchy.
    bool isRootCanvas() const;
    // The root canvas of the tree this one belongs to (itself for a root).
    Canvas& rootCanvas();

    // From the last pass; before any pass the window is taken to be the reference resolution.
    glm::vec2 screenSize() const { return _screenSize; }
    float scaleFactor() const { return _scaleFactor; }
    // The canvas rectangle in canvas units, centred on the canvas's pivot.
    UiRect rect() const;

    // Fits the canvas to a window of this size (pixels) and places its Transform so that one
    // canvas unit is `scaleFactor` pixels and the lower-left corner is pixel (0, 0).
    void FitToScreen(glm::vec2 screenSize);

    // Whether something the canvas pass reads changed in this canvas's tree since its last pass
    // (UiLayout::MarkChanged says so); a new canvas has had no pass yet.
    bool layoutStale() const { return _layoutStale; }
    void SetLayoutStale(bool value) { _layoutStale = value; }

    // Active root canvases of the scene in drawing order (bottom first).
    static std::vector<Canvas*> RootCanvases(const Scene& scene);

    void OnEnable() override;
    void OnDisable() override;
    // The enabled graphics of this canvas's tree on active objects, in drawing order: parents
    // before children, earlier siblings before later ones.
    void CollectGraphics(std::vector<Graphic*>& out) const;

    void Awake() override;

    // Authored: matchWidthOrHeight and sortOrder (the reference resolution stays 1080×1920).
    static void Describe(TypeDescriptor<Canvas>& d);

private:
    glm::vec2 _referenceResolution = DefaultReferenceResolution;
    float _matchWidthOrHeight = 0.5f;
    int _sortOrder = 0;
    glm::vec2 _screenSize = DefaultReferenceResolution;
    float _scaleFactor = 1;
    // The inputs of the last scale factor worked out (none yet: a screen of 0 is never fitted).
    glm::vec2 _fittedScreen{0, 0};
    glm::vec2 _fittedReference{0, 0};
    float _fittedMatch = 0;
    float _fittedScale = 1;
    bool _layoutStale = true;
};

}  // namespace engine
