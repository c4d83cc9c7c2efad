#pragma once
// One skill of the catalogue: an effect a chip card gives the guns while it is active. A skill
// acts only through its hooks: it changes a stat of the squad while active, shapes the gun row
// while the skill manager rebuilds it, changes each projectile as it is fired, or reacts to
// each projectile hit. Its tier only says how rare it is. Skills are configuration objects
// (content/configs/skill_configs.json) that live for the whole run; a hook a class does not
// need stays empty.

#include "squad/SkillTier.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

class MainPlayerController;
class Projectile;

namespace engine {
class GameObject;
struct RaycastHit;
}  // namespace engine

class SkillBase {
public:
    virtual ~SkillBase() = default;

    // Authored.
    std::string name;
    // A sprite name.
    std::string icon;
    SkillTier tier = SkillTier::None;

    // The configuration entry that holds the skill ("fireBulletSkill"); set when it is loaded.
    const std::string& ConfigKey() const { return _configKey; }
    void SetConfigKey(std::string key) { _configKey = std::move(key); }

    bool IsInitialized() const { return _isInitialized; }
    bool IsActive() const { return _isActive; }

    void Initialize();
    void ActivateSkill(MainPlayerController* mainPlayerController);
    void DeactivateSkill(MainPlayerController* mainPlayerController);
    // In-out: the gun count and the muzzle lists being built for the row.
    void MainGunPrepare(int& gunCount, std::vector<float>& muzzleAngles, std::vector<glm::vec3>& offsets);
    void WeaponShot();
    void ProjectileCreated(Projectile& projectile);
    // Hands the hooks the object of the body the ray hit.
    void ProjectileHit(Projectile& projectile, const engine::RaycastHit& hitInfo);
    void ProjectileDestroyed(Projectile& projectile);

    static void Describe(engine::TypeDescriptor<SkillBase>& d);

protected:
    virtual void OnInitialize() {}
    // Must be undone by OnDeactivated.
    virtual void OnActivated(MainPlayerController* /*mainPlayerController*/) {}
    virtual void OnDeactivated(MainPlayerController* /*mainPlayerController*/) {}
    virtual void OnMainGunPrepare(int& /*gunCount*/, std::vector<float>& /*muzzleAngles*/,
                                  std::vector<glm::vec3>& /*offset*/) {}
    // Nothing in the game raises it.
    virtual void OnWeaponShot() {}
    virtual void OnProjectileCreated(Projectile& /*projectile*/) {}
    virtual void OnProjectileHit(Projectile& /*projectile*/, engine::GameObject* /*hitObj*/) {}
    virtual void OnProjectileDestroyed(Projectile& /*projectile*/) {}

private:
    std::string _configKey;
    bool _isInitialized = false;
    bool _isActive = false;
};
