#pragma once
// A Power panel: titled "Power", it changes the gun's Power percent (the damage) by
// MathGatePowerEffectMultiplier percent of its number and wears the Power body colour.

#include "gates/MathGateTypeBase.h"

class PowerMathGateType : public MathGateTypeBase {
public:
    using MathGateTypeBase::MathGateTypeBase;

    std::string Title() const override { return "Power"; }
    bool HideOperation() const override { return false; }
    float EffectMultiplier() const override;
    std::optional<engine::Color> BodyMaterial() const override;
    std::string IconSprite() const override { return {}; }
    bool HasCustomGateValue() const override { return false; }
    StatMember GunStat() const override { return &ProjectileThrowerStats::Power; }
};
