/*
 * Draws a hand and a click ring at the pointer while the configuration allows it. LateUpdate does
 * the per-frame work: it picks the open or closed hand, eases their common scale, places the
 * images through FollowPointer and starts PlayClick on a press. ShowSystemCursor remembers the
 * last state, so calling it every frame reaches the input layer only on a change.
 */
#include "ui/ImageCursorWidget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameConfigs.h"
#include "utilities/TweenUtilities.h"

#include <algorithm>

void ImageCursorWidget::LateUpdate() {
    engine::Image* open = cursorImageOpen.get();
    engine::Image* closed = cursorImageClosed.get();
    engine::Image* click = clickImage.get();
    const GameConfigs* configs = GameConfigs::Instance();
    // A missing configuration counts as switched off.
    if (!configs || !configs->EnableCursorImage) {
        if (open) open->SetEnabled(false);
        if (closed) closed->SetEnabled(false);
        ShowSystemCursor(true);
        return;
    }
    ShowSystemCursor(false);
    const bool down = engine::Input::GetPointer();
    if (open) open->SetEnabled(!down);
    if (closed) closed->SetEnabled(down);

    const glm::vec2 pointer = engine::Input::PointerPosition();
    // At 60 frames per second the step is about 0.33. From 0.05 seconds a frame upwards the clamp
    // holds it at 1, so a long frame lands on the target instead of overshooting.
    const float step = std::clamp(engine::Time::unscaledDeltaTime() * ScaleEaseRate, 0.0f, 1.0f);
    // Both hands share one scale, so swapping them in mid-ease shows no jump.
    _handScale += ((down ? clickScale : 1.0f) - _handScale) * step;
    for (engine::Image* hand : {open, closed}) {
        if (!hand) continue;
        FollowPointer(*hand, pointer);
        hand->transform().SetLocalScale(glm::vec3(_handScale, _handScale, 1.0f));
    }
    if (!click) return;
    FollowPointer(*click, pointer);
    if (engine::Input::GetPointerDown()) PlayClick(*click);
}

void ImageCursorWidget::FollowPointer(engine::Image& image, glm::vec2 screenPosition) const {
    engine::Transform* parent = image.transform().parent();
    // The point is converted in the parent's rectangle because it is then set as a local position,
    // which is relative to the parent.
    engine::RectTransform* plane = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    const std::optional<glm::vec2> local = plane ? plane->ScreenPointToLocalPoint(screenPosition) : std::nullopt;
    if (!local) {
        engine::Log::Warning("Currency Hud Widget, ScreenPointToLocalPointInRectangle failed for position ({}, {})",
                             screenPosition.x, screenPosition.y);
        // The image keeps its last position when the point cannot be converted.
        return;
    }
    image.transform().SetLocalPosition(glm::vec3(*local, 0.0f));
}

void ImageCursorWidget::PlayClick(engine::Image& click) {
    // A flash still running must go first, or its closing callback could disable the image in the
    // middle of the new one.
    _clickImageSequence.Kill();
    click.SetEnabled(true);
    // Colour and scale are reset because the previous flash left them changed, wherever it
    // stopped.
    click.SetColor(clickColor.WithAlpha(1.0f));
    click.transform().SetLocalScale(glm::vec3(1.0f));
    engine::Ref<engine::Image> target(&click);
    _clickImageSequence = engine::Tweens::CreateSequence();
    // Fade and growth run together, and the appended callback follows once both are done.
    _clickImageSequence.Append(TweenUtilities::DoFade(click, 0.0f, ClickFadeDuration))
        .Join(engine::Tweens::Scale(click.transform(), ClickGrowScale, ClickFadeDuration))
        .AppendCallback([target] {
            if (target) target->SetEnabled(false);
        })
        .SetUpdate(true)
        .SetLink(click.gameObject());
}

void ImageCursorWidget::ShowSystemCursor(bool shown) {
    if (_systemCursorHidden == !shown) return;
    _systemCursorHidden = !shown;
    engine::Input::SetCursorVisible(shown);
}

void ImageCursorWidget::OnDisable() {
    _clickImageSequence.Kill();
    // Otherwise the system pointer would stay hidden with nothing drawn in its place.
    ShowSystemCursor(true);
}

void ImageCursorWidget::Describe(engine::TypeDescriptor<ImageCursorWidget>& d) {
    d.Field("cursorImageOpen", &ImageCursorWidget::cursorImageOpen).Required();
    d.Field("cursorImageClosed", &ImageCursorWidget::cursorImageClosed).Required();
    d.Field("clickImage", &ImageCursorWidget::clickImage).Required();
    d.Field("clickScale", &ImageCursorWidget::clickScale).Range(0.1, 2);
    d.Field("clickColor", &ImageCursorWidget::clickColor);
}
