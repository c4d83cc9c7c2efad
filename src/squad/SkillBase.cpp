/*
 * Gives skills one set of public calls, which keep the shared state and forward to the virtual
 * hooks a skill class may override.
 */
#include "squad/SkillBase.h"

#include "combat/Projectile.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

void SkillBase::Describe(engine::TypeDescriptor<SkillBase>& d) {
    d.Field("name", &SkillBase::name).Required();
    d.Field("icon", &SkillBase::icon);
    d.Field("tier", &SkillBase::tier).Required();
}

void SkillBase::Initialize() {
    _isInitialized = true;
    OnInitialize();
}

void SkillBase::ActivateSkill(MainPlayerController* mainPlayerController) {
    // Set before the hook runs, so OnActivated already sees IsActive as true; DeactivateSkill
    // likewise clears it first. The hook runs on every call, even when the skill is already
    // active.
    _isActive = true;
    OnActivated(mainPlayerController);
}

void SkillBase::DeactivateSkill(MainPlayerController* mainPlayerController) {
    _isActive = false;
    OnDeactivated(mainPlayerController);
}

void SkillBase::MainGunPrepare(int& gunCount, std::vector<float>& muzzleAngles, std::vector<glm::vec3>& offsets) {
    OnMainGunPrepare(gunCount, muzzleAngles, offsets);
}

void SkillBase::WeaponShot() { OnWeaponShot(); }

void SkillBase::ProjectileCreated(Projectile& projectile) { OnProjectileCreated(projectile); }

void SkillBase::ProjectileHit(Projectile& projectile, const engine::RaycastHit& hitInfo) {
    // A hit without a collider reaches the hook as a null object, so an override must check it
    // before use.
    OnProjectileHit(projectile, hitInfo.collider ? &Projectile::HitObjectOf(*hitInfo.collider) : nullptr);
}

void SkillBase::ProjectileDestroyed(Projectile& projectile) { OnProjectileDestroyed(projectile); }
