#pragma once
// What a panel's type decides: its title, whether the operation is shown, how much of the gate
// number reaches the stat, the body's colour and icon, and whether bullets grow the number or
// something of the type's own. A panel makes one from its GateType name at set-up, handing
// itself over; the type lives as long as the panel's set-up that made it.

#include "engine/core/Color.h"

#include <optional>
#include <string>

#include "combat/ProjectileThrowerStats.h"

class MathGateSub;

class MathGateTypeBase {
public:
    explicit MathGateTypeBase(MathGateSub* mathGateSub) : _mathGateSub(mathGateSub) {}
    virtual ~MathGateTypeBase() = default;
    MathGateTypeBase(const MathGateTypeBase&) = delete;
    MathGateTypeBase& operator=(const MathGateTypeBase&) = delete;

    // Empty: no title.
    virtual std::string Title() const = 0;
    virtual bool HideOperation() const = 0;
    // Percent of the gate number that reaches the stat.
    virtual float EffectMultiplier() const = 0;
    // The colour of the panel's body and sticks and of its positive face; none for plain colours.
    virtual std::optional<engine::Color> BodyMaterial() const = 0;
    // The configured sprite name; empty: no icon.
    virtual std::string IconSprite() const = 0;
    // Bullets feed CustomGateValueIncrease instead of the number.
    virtual bool HasCustomGateValue() const = 0;
    virtual void CustomGateValueIncrease(float value);

    // The gun stat passing the panel changes (stats.*GunStat()), or null for a type that
    // changes none.
    using StatMember = GameplayElementStat ProjectileThrowerStats::*;
    virtual StatMember GunStat() const { return nullptr; }

    MathGateSub* mathGateSub() const { return _mathGateSub; }

private:
    MathGateSub* _mathGateSub;
};
