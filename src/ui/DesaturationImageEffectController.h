#pragma once
// Stands where the desaturated backdrop of a panel would be controlled; it does nothing (the
// game manager drives the background desaturation through the shader globals).

#include "engine/core/Component.h"
#include "engine/reflect/TypeDescriptor.h"

class DesaturationImageEffectController : public engine::Component {
public:
    static void Describe(engine::TypeDescriptor<DesaturationImageEffectController>&) {}
};
