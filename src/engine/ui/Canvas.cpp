/*
 * Sizes UI trees to the window and lists what to draw. Enabled canvases add themselves to one list
 * shared by all scenes; RootCanvases picks a scene's topmost ones from it in drawing order,
 * FitToScreen works out a canvas's scale and places its Transform, and CollectGraphics walks the
 * tree below it. The screen size and scale that rect uses are those of the last FitToScreen, so a
 * new reference or match value shows only after the next fit.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Scene.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::SetReferenceResolution(glm::vec2 value) {
    // A zero or negative reference would divide by zero in the scale factor.
    _referenceResolution = {std::max(value.x, 1.0f), std::max(value.y, 1.0f)};
}

void Canvas::SetMatchWidthOrHeight(float value) { _matchWidthOrHeight = std::clamp(value, 0.0f, 1.0f); }

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // No stop at the first canvas found: the last one met on the way up is the root.
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
    }
    return *root;
}

UiRect Canvas::rect() const {
    const glm::vec2 size = _screenSize / _scaleFactor;
    return {-size * 0.5f, size};
}

void Canvas::FitToScreen(glm::vec2 screenSize) {
    // A window without area would put log2(0) into the scale; the reference size stands in for it
    // and gives scale 1.
    if (!(screenSize.x > 0 && screenSize.y > 0)) screenSize = _referenceResolution;
    // Every canvas is fitted every frame, nearly always to the same window.
    if (screenSize != _fittedScreen || _referenceResolution != _fittedReference || _matchWidthOrHeight != _fittedMatch) {
        const float logWidth = std::log2(screenSize.x / _referenceResolution.x);
        const float logHeight = std::log2(screenSize.y / _referenceResolution.y);
        // Blending logarithms makes opposite stretches cancel: with reference 1080x1920, match 0.5
        // and a 2160x960 window the logs are 1 and -1, so the scale is 1, where a plain average of
        // the ratios would give 1.25.
        _fittedScale = std::exp2(logWidth + (logHeight - logWidth) * _matchWidthOrHeight);
        _fittedScreen = screenSize;
        _fittedReference = _referenceResolution;
        _fittedMatch = _matchWidthOrHeight;
    }
    _screenSize = screenSize;
    _scaleFactor = _fittedScale;

    Transform& t = transform();
    const glm::vec3 position(screenSize * 0.5f, t.position().z);
    if (t.position() != position) t.SetPosition(position);
    if (t.rotation() != glm::quat(1, 0, 0, 0)) t.SetRotation(glm::quat(1, 0, 0, 0));
    glm::vec3 scale(_scaleFactor, _scaleFactor, 1);
    // Dividing by the parent's scale cancels it, so one canvas unit stays scaleFactor pixels under
    // a scaled parent.
    if (const Transform* parent = t.parent()) scale /= parent->lossyScale();
    if (t.localScale() != scale) t.SetLocalScale(scale);
}

namespace {

void CollectFrom(const Transform& node, std::vector<Graphic*>& out) {
    // An inactive object cuts off its whole sub-tree, while a disabled graphic drops only itself
    // and its children are still visited.
    if (!node.gameObject().activeInHierarchy()) return;
    for (Graphic* graphic : node.gameObject().GetComponents<Graphic>()) {
        if (graphic->enabled()) out.push_back(graphic);
    }
    for (const Transform* child : node.children()) CollectFrom(*child, out);
}

}  // namespace

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const { CollectFrom(transform(), out); }

namespace {
// Every enabled canvas of every scene, so the per-frame passes (layout, pointer routing,
// drawing) need not scan the whole scene for them.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

void Canvas::OnEnable() { EnabledCanvases().push_back(this); }

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : EnabledCanvases()) {
        if (&canvas->scene() == &scene && !canvas->IsDestroying() && canvas->isRootCanvas()) roots.push_back(canvas);
    }
    // The sort is stable, so canvases of equal order stay in the order they were enabled.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    return roots;
}

void Canvas::Describe(TypeDescriptor<Canvas>& d) {
    d.Field("matchWidthOrHeight", &Canvas::_matchWidthOrHeight).Range(0, 1);
    d.Field("sortOrder", &Canvas::_sortOrder);
}

}  // namespace engine
