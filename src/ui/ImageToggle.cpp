/*
 * Shows a toggle's value through its sprite, a sliding knob and a label. Value and state changes
 * recompute the sprite from the current state, while Update eases the knob towards KnobTargetX and
 * advances the press scaling, both in unscaled time. Awake has to capture the authored sprite
 * first, because RefreshSprite does nothing until it has one to return to.
 */
#include "ui/ImageToggle.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

void ImageToggle::Awake() {
    engine::Toggle::Awake();
    _pressScale.Remember(transform());
    // A toggle that cannot be used may already show its disabled sprite, which must not be taken
    // for the original.
    if (engine::Image* target = image(); target && interactable()) {
        _originalGraphicSprite = target->sprite();
        // A flag of its own rather than a null test, since the image may have been authored
        // without a sprite.
        _hasOriginalSprite = true;
    }
    RefreshSprite();
    RefreshStateLabel();
}

void ImageToggle::Update() {
    engine::Toggle::Update();
    _pressScale.Update(engine::Time::unscaledDeltaTime(), transform());
    MoveKnob(engine::Time::unscaledDeltaTime());
}

void ImageToggle::MoveKnob(float deltaTime) {
    engine::RectTransform* rect = knob.get();
    if (!rect) return;
    glm::vec2 position = rect->anchoredPosition();
    const float target = KnobTargetX();
    // A panel opening shows the value as it is; a tap makes the knob travel.
    const float follow = _knobPlaced ? std::clamp(KnobFollowSpeed * deltaTime, 0.0f, 1.0f) : 1.0f;
    // At 60 frames per second `follow` is 0.3, so a knob leaving -60 for 60 covers 36 in its first
    // frame and stands at -24.
    position.x += (target - position.x) * follow;
    // Moving by a fraction of the rest would approach the end without reaching it, so the last
    // half pixel is snapped.
    if (std::abs(target - position.x) < 0.5f) position.x = target;
    rect->SetAnchoredPosition(position);
    _knobPlaced = true;
}

void ImageToggle::RefreshStateLabel() {
    engine::Text* label = stateLabel.get();
    if (!label) return;
    label->SetText(isOn() ? "ON" : "OFF");
    // On the side the knob leaves free.
    const float x = -KnobTargetX();
    // Only x changes. With the default travel of 60 the label sits at -60 while on and at 60 while
    // off.
    label->rectTransform().SetAnchoredPosition({x, label->rectTransform().anchoredPosition().y});
}

void ImageToggle::SetUncheckedGraphicSprite(const engine::Sprite* sprite) {
    _uncheckedGraphicSprite = sprite;
    RefreshSprite();
}

void ImageToggle::DoStateTransition(SelectionState state, bool instant) {
    _pressScale.SetPressed(state == SelectionState::Pressed, instant, transform());
    // The base transition is not called, so the disabled sprite is put on and taken off here.
    RefreshSprite();
}

void ImageToggle::RefreshGraphic() {
    engine::Toggle::RefreshGraphic();
    RefreshSprite();
    RefreshStateLabel();
}

void ImageToggle::RefreshSprite() {
    engine::Image* target = image();
    if (!target || !_hasOriginalSprite) return;
    const engine::Sprite* disabled = spriteState().disabled;
    // Disabled wins over the value, but only with a sprite set for it; otherwise a disabled switch
    // still shows on or off.
    if (currentSelectionState() == SelectionState::Disabled && disabled) {
        target->SetSprite(disabled);
    } else if (!isOn() && _uncheckedGraphicSprite) {
        target->SetSprite(_uncheckedGraphicSprite);
    } else {
        target->SetSprite(_originalGraphicSprite);
    }
}

void ImageToggle::Describe(engine::TypeDescriptor<ImageToggle>& d) {
    d.Base<engine::Toggle>();
    d.Field("knob", &ImageToggle::knob);
    d.Field("stateLabel", &ImageToggle::stateLabel);
    d.Field("knobTravel", &ImageToggle::knobTravel).Range(0.0, 2000.0);
    d.Property(
        "uncheckedGraphicSprite",
        [](const ImageToggle& toggle) { return engine::SpriteAtlas::NameOf(toggle._uncheckedGraphicSprite); },
        [](ImageToggle& toggle, const std::string& name) {
            const engine::Sprite* sprite = nullptr;
            // A name that does not resolve is reported as false and leaves the current sprite in
            // place.
            if (!engine::SpriteAtlas::ResolveName(name, sprite)) return false;
            toggle.SetUncheckedGraphicSprite(sprite);
            return true;
        });
}
