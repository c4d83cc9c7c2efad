#pragma once
// Critical hits: each fired projectile has a BulletCriticalSkillFactor percent chance (a draw
// in [0, 100] at or under it) to carry BulletCriticalSkillDamageMultiplier times its damage,
// which it keeps through ricochets. Every hit of a critical projectile shows its damage as a
// floating number in the power colour, apart from the money texts.

#include "squad/SkillBase.h"

#include <string>
#include <vector>

class CriticalBulletSkill : public SkillBase {
public:
    static constexpr const char* CriticalTextColor = "#FF2D1F";

    // Whether the last fired projectile became critical.
    bool HitCritical() const { return _hitCritical; }
    bool IsCritical(const Projectile& projectile) const;

    static void Describe(engine::TypeDescriptor<CriticalBulletSkill>& d) { d.Base<SkillBase>(); }

protected:
    void OnActivated(MainPlayerController* mainPlayerController) override;
    void OnDeactivated(MainPlayerController* mainPlayerController) override;
    void OnProjectileCreated(Projectile& projectile) override;
    void OnProjectileHit(Projectile& projectile, engine::GameObject* hitObj) override;
    void OnProjectileDestroyed(Projectile& projectile) override;

private:
    void ShowCriticalNumber(const Projectile& projectile);

    bool _hitCritical = false;
    float _hitCriticalFactor = 0.0f;
    float _hitCriticalMultiplier = 1.0f;
    // The critical projectiles in flight; room kept from the first volleys on.
    std::vector<const Projectile*> _criticalProjectiles;
    std::string _numberText;
};
