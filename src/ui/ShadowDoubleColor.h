#pragma once
// A drop shadow for two-colour graphics: like the toolkit's shadow, and each shadow vertex also
// carries the shadow colour as its second colour, so the two-colour shader paints the shadow
// flat. The colour goes through 8-bit channels, and the second colour holds them as 0..255.

#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/Shadow.h"

class ShadowDoubleColor : public engine::Shadow {
public:
    static void Describe(engine::TypeDescriptor<ShadowDoubleColor>& d) { d.Base<engine::Shadow>(); }

protected:
    void ShadeVertex(engine::UiVertex& vertex) const override;
};
