#pragma once
// The one gun the character carries until it has a squad of guns: put on a gun object under the
// character, it arms its thrower with the main gun's stat percents for the character's gun level
// (the configuration's MainGun*PercentPerLevel tables, continued past their end by their last
// step), fires while the character is active and alive, and plays the shot sound.

#include "combat/ProjectileThrower.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

class MainPlayerController;

class CharacterGun : public engine::Component {
public:
    // Authored.
    engine::Ref<ProjectileThrower> projectileThrower;

    // The stat percents of a gun level from the configuration's tables (power, rate, range).
    static glm::vec3 PercentsForLevel(int gunLevel);

    MainPlayerController* Character() const { return _character.get(); }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void Describe(engine::TypeDescriptor<CharacterGun>& d);

private:
    void ApplyGunLevel(int gunLevel);

    engine::Ref<MainPlayerController> _character;
    int _appliedGunLevel = -1;
};
