#pragma once
// The debug options panel's "Skills" buttons: any configured skill given at once (so every
// skill can be seen working), all skills taken away, and a shuffle gate's reroll. The object
// lists itself with the panel service while it exists.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <cstddef>
#include <string_view>

class SkillManager;

class SkillDebugOptions : public engine::Component {
public:
    static constexpr const char* Category = "Skills";

    // Wired with the scene.
    engine::Ref<SkillManager> skillManager;

    // The skill of that configuration key becomes active; false (logged) for an unknown key or
    // before a level is loaded.
    bool GiveSkill(std::string_view configKey);
    void RemoveAllSkills();
    void ShuffleSkills();

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<SkillDebugOptions>& d);

private:
    template <std::size_t Index>
    void GiveEntry();
    template <std::size_t... Indices>
    static void DescribeGiveButtons(engine::TypeDescriptor<SkillDebugOptions>& d, std::index_sequence<Indices...>);
};
