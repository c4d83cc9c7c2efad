#pragma once
// A Rate panel: titled "Rate", it changes the gun's Rate percent (volleys a second) by
// MathGateRateEffectMultiplier percent of its number and wears the Rate body colour.

#include "gates/MathGateTypeBase.h"

class RateMathGateType : public MathGateTypeBase {
public:
    using MathGateTypeBase::MathGateTypeBase;

    std::string Title() const override { return "Rate"; }
    bool HideOperation() const override { return false; }
    float EffectMultiplier() const override;
    std::optional<engine::Color> BodyMaterial() const override;
    std::string IconSprite() const override { return {}; }
    bool HasCustomGateValue() const override { return false; }
    StatMember GunStat() const override { return &ProjectileThrowerStats::Rate; }
};
