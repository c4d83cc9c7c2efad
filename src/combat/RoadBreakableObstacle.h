#pragma once
// A block on the road that bullets break: it shows its remaining health as a number on its
// face, punches its visual on every hit, and at zero pays IncomeMultiplier ×
// RoadBreakableObstacleMoneyReward, shows the reward as a floating text, plays the Break sound,
// bursts its debris (left behind in the world, gone when it ends) and is destroyed. Touching
// the character costs it 1 health, like every static obstacle; its rotator is never started.

#include "combat/ContinuesEffector.h"
#include "combat/IAimable.h"
#include "combat/IProjectileTarget.h"
#include "combat/ObstacleStatic.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class MeshRenderer;
class ParticleSystem;
class WorldText;
}  // namespace engine

class RoadBreakableObstacle : public ObstacleStatic, public IAimable, public IProjectileTarget {
public:
    // Authored.
    engine::Ref<engine::MeshRenderer> breakableRenderer;
    engine::Ref<engine::ParticleSystem> destroyParticle;
    engine::Ref<engine::GameObject> aimPoint;
    engine::Ref<engine::WorldText> healthText;
    int maxHealth = 10;
    // Local to the block: where the money text appears.
    glm::vec3 fadingNotificationPoint{0.0f, 2.0f, 0.0f};

    // IAimable
    engine::GameObject* GetParentObj() const override { return &gameObject(); }
    engine::Transform* GetAimPoint() const override;
    void SetAimPoint(engine::Transform* point) override;
    Health* GetHealth() const override { return ObstacleStatic::GetHealth(); }
    ContinuesEffector* GetContinuesEffect() const override { return _continuesEffector.get(); }
    void SetBurningStatus(bool isActive) override;
    void SetBleedingStatus(bool isActive) override;

    // IProjectileTarget: health takes the rounded damage; the hit wears the projectile.
    ProjectileHitOrder HitOrder() const override { return ProjectileHitOrder::RoadBlock; }
    ProjectileHitOutcome TakeProjectileHit(Projectile& projectile, const engine::RaycastHit& hit) override;

    bool IsAlive() const { return _isAlive; }
    int MoneyReward() const { return _moneyReward; }

    static void Describe(engine::TypeDescriptor<RoadBreakableObstacle>& d);

protected:
    void OnInitialize() override;
    void OnTakeDamage() override;

private:
    void GiveVisualFeedback();
    // The label shows the health rounded to the nearest integer, halves to even.
    void UpdateHealthText();
    void KillObject();

    bool _isAlive = false;
    int _moneyReward = 0;
    std::unique_ptr<ContinuesEffector> _continuesEffector;
    glm::vec3 _brekableRendererDefaultScale{1.0f};
};
