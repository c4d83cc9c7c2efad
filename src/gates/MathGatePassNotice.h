#pragma once
// The stat change a passed gate made, shown over the character's head ("Power +2%" in the
// panel's colour): it pops in, rises a little and fades, travelling with the character.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/tween/Sequence.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class WorldText;
}

class MathGatePassNotice : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::WorldText> label;
    float showDuration = 1.2f;
    float riseDistance = 0.8f;

    // Replaces a notice still showing.
    void Show(const std::string& text, const engine::Color& color);
    bool IsShowing() const;

    void Awake() override;

    static void Describe(engine::TypeDescriptor<MathGatePassNotice>& d);

private:
    glm::vec3 _restPosition{0.0f};
    engine::Sequence _sequence;
};
