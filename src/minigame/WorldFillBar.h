#pragma once
// A progress bar standing in the world (a chip's tier progress, the entry gate's chip count):
// the `fill` object, authored at the bar's full length, is stretched from its left end over
// `FillAmount` of that length.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/glm.hpp>

class WorldFillBar : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::GameObject> fill;

    // Clamped to [0, 1]; an empty bar hides its fill.
    void SetFillAmount(float amount);
    float FillAmount() const { return _fillAmount; }

    void Awake() override;

    static void Describe(engine::TypeDescriptor<WorldFillBar>& d);

private:
    float _fillAmount = 1.0f;
    glm::vec3 _fullScale{1.0f};
    glm::vec3 _fullPosition{0.0f};
    bool _measured = false;
};
