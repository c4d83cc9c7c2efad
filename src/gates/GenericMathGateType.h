#pragma once
// A panel with no effect on the gun: no title, plain colours, an effect factor of 0. Passing it
// changes nothing and does not use the gate up.

#include "gates/MathGateTypeBase.h"

class GenericMathGateType : public MathGateTypeBase {
public:
    using MathGateTypeBase::MathGateTypeBase;

    std::string Title() const override { return {}; }
    bool HideOperation() const override { return false; }
    float EffectMultiplier() const override { return 0.0f; }
    std::optional<engine::Color> BodyMaterial() const override { return std::nullopt; }
    std::string IconSprite() const override { return {}; }
    bool HasCustomGateValue() const override { return false; }
};
