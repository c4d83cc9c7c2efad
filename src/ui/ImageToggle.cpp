#include "ui/ImageToggle.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"

#include <string>

void ImageToggle::Awake() {
    engine::Toggle::Awake();
    _pressScale.Remember(transform());
    if (engine::Image* target = image(); target && interactable()) {
        _originalGraphicSprite = target->sprite();
        _hasOriginalSprite = true;
    }
    RefreshSprite();
}

void ImageToggle::Update() {
    engine::Toggle::Update();
    _pressScale.Update(engine::Time::unscaledDeltaTime(), transform());
}

void ImageToggle::SetUncheckedGraphicSprite(const engine::Sprite* sprite) {
    _uncheckedGraphicSprite = sprite;
    RefreshSprite();
}

void ImageToggle::DoStateTransition(SelectionState state, bool instant) {
    _pressScale.SetPressed(state == SelectionState::Pressed, instant, transform());
    RefreshSprite();
}

void ImageToggle::RefreshGraphic() {
    engine::Toggle::RefreshGraphic();
    RefreshSprite();
}

void ImageToggle::RefreshSprite() {
    engine::Image* target = image();
    if (!target || !_hasOriginalSprite) return;
    const engine::Sprite* disabled = spriteState().disabled;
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
    d.Property(
        "uncheckedGraphicSprite",
        [](const ImageToggle& toggle) { return engine::SpriteAtlas::NameOf(toggle._uncheckedGraphicSprite); },
        [](ImageToggle& toggle, const std::string& name) {
            const engine::Sprite* sprite = nullptr;
            if (!engine::SpriteAtlas::ResolveName(name, sprite)) return false;
            toggle.SetUncheckedGraphicSprite(sprite);
            return true;
        });
}
