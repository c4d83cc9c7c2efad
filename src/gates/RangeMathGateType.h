#pragma once
// A Range panel: titled "Range", it changes the gun's Range percent (how far bullets fly) by
// MathGateRangeEffectMultiplier percent of its number and wears the Range body colour.

#include "gates/MathGateTypeBase.h"

class RangeMathGateType : public MathGateTypeBase {
public:
    using MathGateTypeBase::MathGateTypeBase;

    std::string Title() const override { return "Range"; }
    bool HideOperation() const override { return false; }
    float EffectMultiplier() const override;
    std::optional<engine::Color> BodyMaterial() const override;
    std::string IconSprite() const override { return {}; }
    bool HasCustomGateValue() const override { return false; }
    StatMember GunStat() const override { return &ProjectileThrowerStats::Range; }
};
