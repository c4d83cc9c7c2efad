#pragma once
// What the enemy health bar needs of a UI image: whether it is of the filled kind and its fill
// amount. The UI toolkit's image component provides this; the bar only relies on these three
// operations, so it does not care which image draws the fill.

#include "engine/core/Component.h"

class IFillImage : public engine::Component {
public:
    virtual bool IsFilledKind() const = 0;
    virtual float FillAmount() const = 0;
    virtual void SetFillAmount(float amount) = 0;
};
