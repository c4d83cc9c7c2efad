/*
 * Keeps a projectile thrower's stats and firing state in step with the character above it. Start
 * finds the character, initializes the thrower and applies the first gun level; Update then
 * compares levels each frame and rewrites the base percents only when they differ. The shot sound
 * hangs on the thrower's event for as long as this component is enabled.
 */
#include "combat/CharacterGun.h"

#include "combat/CombatConfigs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "runner/MainPlayerController.h"
#include "utilities/AudioManager.h"
#include "utilities/GenericUtilities.h"

void CharacterGun::Describe(engine::TypeDescriptor<CharacterGun>& d) {
    d.Field("projectileThrower", &CharacterGun::projectileThrower).Required();
}

glm::vec3 CharacterGun::PercentsForLevel(int gunLevel) {
    const GameConfigs& configs = CombatConfigs::Get();
    return {GenericUtilities::GetContinousData(configs.MainGunPowerPercentPerLevel, gunLevel),
            GenericUtilities::GetContinousData(configs.MainGunRatePercentPerLevel, gunLevel),
            GenericUtilities::GetContinousData(configs.MainGunRangePercentPerLevel, gunLevel)};
}

void CharacterGun::Start() {
    _character.Reset(gameObject().GetComponentInParent<MainPlayerController>());
    ProjectileThrower* thrower = projectileThrower.get();
    if (!thrower) {
        engine::Log::Warning("CharacterGun on \"{}\" has no projectile thrower", gameObject().name());
        return;
    }
    // Initialize has to come before ApplyGunLevel, which gives up when the thrower has no stats;
    // the zeros are replaced by the level's percents on the next line if a character was found.
    thrower->Initialize(0.0f, 0.0f, 0.0f);
    if (const MainPlayerController* character = _character.get()) ApplyGunLevel(character->MainGunLevel());
}

void CharacterGun::OnEnable() {
    if (ProjectileThrower* thrower = projectileThrower.get()) {
        thrower->OnPrepareToShoot.Subscribe(*this,
                                            [](ProjectileThrower&) { AudioManager::PlaySound(SoundID::Shoot, false); });
    }
}

// Pairs with OnEnable, so that switching the gun off and on again does not leave two subscriptions
// and a doubled shot sound.
void CharacterGun::OnDisable() {
    if (ProjectileThrower* thrower = projectileThrower.get()) thrower->OnPrepareToShoot.Unsubscribe(*this);
}

void CharacterGun::ApplyGunLevel(int gunLevel) {
    ProjectileThrower* thrower = projectileThrower.get();
    if (!thrower || !thrower->Stats()) return;
    const glm::vec3 percents = PercentsForLevel(gunLevel);
    ProjectileThrowerStats& stats = *thrower->Stats();
    stats.Power.SetBasePercent(percents.x);
    stats.Rate.SetBasePercent(percents.y);
    stats.Range.SetBasePercent(percents.z);
    // Recorded only after the stats are written: an early return above leaves the old level here,
    // so Update tries again on the next frame.
    _appliedGunLevel = gunLevel;
}

void CharacterGun::Update() {
    ProjectileThrower* thrower = projectileThrower.get();
    const MainPlayerController* character = _character.get();
    if (!thrower || !thrower->IsInitialized()) return;
    // Without a character nothing could say when to stop, so the thrower is held inactive.
    if (!character) {
        thrower->SetActiveState(false);
        return;
    }
    // The gameplay controller sets the level after the character is made; follow it.
    if (character->MainGunLevel() != _appliedGunLevel) ApplyGunLevel(character->MainGunLevel());
    thrower->SetActiveState(character->IsActive() && !character->IsDead());
}
