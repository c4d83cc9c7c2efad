/*
 * Moves the shine by advancing a timer and writing the resulting position into this component's
 * copy of the material. Update does nothing until Initialize has run and StartShine has switched
 * the sweep on. Stopping keeps the timer too, so a later start carries on from the same place.
 */
#include "ui/UGUIShineEffect.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiMaterial.h"
#include "game/ShaderPropertyID.h"

#include <algorithm>

const engine::UiMaterial& UGUIShineEffect::ReferenceShineMaterial() {
    static const engine::UiMaterial material = [] {
        engine::UiMaterial shine(engine::UiMaterial::Shader::Shine);
        shine.SetFloat(ShaderPropertyID::_ShineLocation, 0.0f);
        return shine;
    }();
    return material;
}

void UGUIShineEffect::Initialize() {
    // Further calls keep the first material copy and the progress of the sweep.
    if (_isInitialized) return;
    _spriteMaterial = std::make_shared<engine::UiMaterial>(ReferenceShineMaterial());
    if (engine::Image* image = referenceImage.get()) image->SetMaterial(_spriteMaterial);
    _shineSpeed = ShineSpeed;
    _isInitialized = true;
}

void UGUIShineEffect::Update() {
    if (!_isInitialized || !_shine) return;
    const float sweep = 1.0f / _shineSpeed;
    if (_timer >= sweep) {
        // The next sweep starts on the next frame, from the left edge.
        _timer = 0;
        return;
    }
    _timer += engine::Time::unscaledDeltaTime();
    // The last frame can overshoot the sweep, and the clamp holds the band at 1: 2.6 s * 0.4 =
    // 1.04 becomes 1.
    _shinePositon = std::clamp(_timer * _shineSpeed, 0.0f, 1.0f);
    _spriteMaterial->SetFloat(ShaderPropertyID::_ShineLocation, _shinePositon);
}

void UGUIShineEffect::Describe(engine::TypeDescriptor<UGUIShineEffect>& d) {
    d.Field("referenceImage", &UGUIShineEffect::referenceImage).Required();
}
