#pragma once
// A bar standing in the world on a gate panel (the shuffle level bar, a layered wall's health):
// its `fill` object is stretched from the bar's left end to the filled fraction of `length`.
// The fill's authored pose is the full bar; its other axes are left alone.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

namespace engine {
class GameObject;
}

class MathGateFillBar : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::GameObject> fill;

    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    float FillAmount() const { return _fillAmount; }

    void Awake() override;

    static void Describe(engine::TypeDescriptor<MathGateFillBar>& d);

private:
    float _fillAmount = 1.0f;
    float _fullWidth = 1.0f;
    float _leftEdge = -0.5f;
};
