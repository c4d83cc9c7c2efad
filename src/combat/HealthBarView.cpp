/*
 * Builds a small bar under its own canvas and keeps it over a target in the world. Awake creates
 * the canvas parts, the images and the handler that drives the fill. LateUpdate then projects the
 * target point each frame, sets the group's alpha from distance, near fade and label overlap, and
 * moves the bar. The alpha here and the handler's switching of the Bar object hide the bar
 * independently of each other.
 */
#include "combat/HealthBarView.h"

#include "combat/HealthDisplayHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"

namespace {

// Under the heads-up display and every panel.
constexpr int BarSortOrder = -100;
constexpr float FillInset = 3.0f;

engine::Image& AddBarImage(engine::Scene& scene, const char* name, engine::Transform& parent, glm::vec2 size,
                           engine::Color color) {
    engine::GameObject& object = scene.CreateGameObject(name, &parent);
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetSizeDelta(size);
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(&engine::SpriteAtlas::Instance().Get(engine::BuiltinSprite::White));
    image.SetColor(color);
    // A bar never catches a tap meant for the road.
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace

void HealthBarView::Describe(engine::TypeDescriptor<HealthBarView>& d) {
    d.Field("target", &HealthBarView::target);
    d.Field("worldOffset", &HealthBarView::worldOffset);
    d.Field("size", &HealthBarView::size);
    d.Field("maxDistance", &HealthBarView::maxDistance).Range(0, 1000);
    d.Field("backgroundColor", &HealthBarView::backgroundColor);
    d.Field("fillColor", &HealthBarView::fillColor);
}

// Size and colours are copied into the images here, so changing those fields later does not
// restyle the built bar.
void HealthBarView::Awake() {
    auto* canvas = GetComponent<engine::Canvas>();
    if (!canvas) canvas = &gameObject().AddComponent<engine::Canvas>();
    canvas->SetSortOrder(BarSortOrder);
    _canvas.Reset(canvas);
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    _group.Reset(group);

    engine::GameObject& bar = scene().CreateGameObject("Bar", &transform());
    engine::RectTransform& barRect = engine::RectTransform::Of(bar);
    barRect.SetSizeDelta(size);
    _bar.Reset(&barRect);
    AddBarImage(scene(), "Background", bar.transform(), size, backgroundColor);
    // The inset is taken off both sides: a size of 150 by 22 leaves a fill of 144 by 16.
    engine::Image& fill = AddBarImage(scene(), "Fill", bar.transform(), size - glm::vec2(2.0f * FillInset), fillColor);
    // HealthDisplayHandler finds its image by this type among the direct children of its own
    // object, so the fill must stay Filled and directly under Bar.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(engine::Image::FillOrigin::Left);
    // The handler sits on Bar, not on this object, so when it deactivates its object this
    // component's own object stays active.
    _handler.Reset(&bar.AddComponent<HealthDisplayHandler>());
}

void HealthBarView::LateUpdate() {
    engine::Canvas* canvas = _canvas.get();
    engine::RectTransform* bar = _bar.get();
    engine::GameObject* point = target.get();
    engine::Camera* camera = engine::Camera::Main();
    // When one of these is gone, the bar keeps its last alpha and position.
    if (!canvas || !bar || !point || !camera) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(point->transform().position() + worldOffset);
    const bool shown = screen.z > 0.0f && screen.z <= maxDistance;
    // Fades out with its enemy's body as the camera comes near it.
    const float nearFade = shown ? camera->NearFade(screen.z) : 0.0f;
    // The label scan runs only when the bar would be visible at all. A near fade of 0.5 over a
    // label gives 0.5 * 0.2 = 0.1.
    const float alpha = nearFade <= 0.0f ? 0.0f : nearFade * (CoversAWorldLabel(screen, *camera) ? GhostAlpha : 1.0f);
    if (engine::CanvasGroup* group = _group.get()) group->SetAlpha(alpha);
    if (!shown) return;
    // The bar is anchored at the canvas centre; a canvas unit is scaleFactor pixels.
    bar->SetAnchoredPosition((glm::vec2(screen) - canvas->screenSize() * 0.5f) / canvas->scaleFactor());
}

bool HealthBarView::CoversAWorldLabel(const glm::vec3& screen, const engine::Camera& camera) const {
    const engine::Canvas* canvas = _canvas.get();
    // Converted from canvas units to pixels, since the label rectangles below are measured in
    // pixels.
    const glm::vec2 barHalf = size * (canvas ? canvas->scaleFactor() : 1.0f) * 0.5f;
    const glm::vec3 cameraRight = camera.transform().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    for (engine::WorldText* label : engine::RenderRegistry::Of(scene()).worldTexts()) {
        if (!label || label->text.empty() || label->color.a <= 0.0f) continue;
        const glm::vec3 centre = label->transform().position();
        const glm::vec3 at = camera.WorldToScreenPoint(centre);
        if (at.z <= 0.0f) continue;
        // Pixels per world unit at the label's depth.
        const float perUnit = glm::length(glm::vec2(camera.WorldToScreenPoint(centre + cameraRight)) - glm::vec2(at));
        const glm::vec2 labelHalf = label->Layout().size * label->LayoutScale() * perUnit * 0.5f;
        const glm::vec2 gap = glm::abs(glm::vec2(at) - glm::vec2(screen));
        // Two centred rectangles overlap when the gap is below the sum of half sizes on both axes.
        // With half widths 75 and 40, a gap of 114 overlaps and 115 only touches. Depth is not
        // compared, so labels nearer or farther than the enemy both count.
        if (gap.x < barHalf.x + labelHalf.x && gap.y < barHalf.y + labelHalf.y) return true;
    }
    return false;
}
