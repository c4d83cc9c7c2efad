/*
 * Resizes and shifts one object so that it seems to fill from the left. Awake measures the
 * authored full size before any resizing; an amount set earlier is only stored, then applied by
 * Awake.
 */
#include "minigame/WorldFillBar.h"

#include "engine/core/GameObject.h"

#include <algorithm>

void WorldFillBar::Describe(engine::TypeDescriptor<WorldFillBar>& d) { d.Field("fill", &WorldFillBar::fill).Required(); }

void WorldFillBar::Awake() {
    if (engine::GameObject* bar = fill.get()) {
        _fullScale = bar->transform().localScale();
        _fullPosition = bar->transform().localPosition();
        _measured = true;
    }
    SetFillAmount(_fillAmount);
}

void WorldFillBar::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
    engine::GameObject* bar = fill.get();
    if (!bar || !_measured) return;
    engine::Transform& t = bar->transform();
    // Shrinking about the left end: the centre moves left by half of what the fill lost.
    t.SetLocalScale({_fullScale.x * _fillAmount, _fullScale.y, _fullScale.z});
    // For a unit-wide mesh with full scale 2 centred at 0, an amount of 0.25 gives width 0.5 and
    // centre -0.75, so the left end stays at -1.
    t.SetLocalPosition({_fullPosition.x - _fullScale.x * (1.0f - _fillAmount) * 0.5f, _fullPosition.y, _fullPosition.z});
    bar->SetActive(_fillAmount > 0.0f);
}
