/*
 * Shows a fraction by scaling one object along x while its left end stays put; Awake must read the
 * authored pose first, since SetFillAmount works from that width and edge.
 */
#include "gates/MathGateFillBar.h"

#include "engine/core/GameObject.h"

#include <algorithm>

void MathGateFillBar::Describe(engine::TypeDescriptor<MathGateFillBar>& d) {
    d.Field("fill", &MathGateFillBar::fill).Required();
}

void MathGateFillBar::Awake() {
    engine::GameObject* bar = fill.get();
    if (!bar) return;
    _fullWidth = bar->transform().localScale().x;
    _leftEdge = bar->transform().localPosition().x - _fullWidth * 0.5f;
}

void MathGateFillBar::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
    engine::GameObject* bar = fill.get();
    if (!bar) return;
    engine::Transform& t = bar->transform();
    // An empty bar keeps a sliver of scale: a zero scale would make the fill's shape degenerate.
    const float width = std::max(_fullWidth * _fillAmount, 1e-4f);
    // With a full width of 2 centred on 0, the left edge is -1, and an amount of 0.25 gives width
    // 0.5 and centre -0.75.
    t.SetLocalScale({width, t.localScale().y, t.localScale().z});
    t.SetLocalPosition({_leftEdge + width * 0.5f, t.localPosition().y, t.localPosition().z});
}
