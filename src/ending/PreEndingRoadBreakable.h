#pragma once
// One block of the pre-ending road. It shows its remaining health as a big number on its front
// face and hides a money stack. Bullets wear it down (every hit punches the block and ticks the
// number down); at zero it breaks at once: the stack grows out of it and waits on the road, the
// debris bursts, and the block is gone. Touching a standing block kills the character, through
// the trigger box on the block's own object (layer "PreEndingBreakable").

#include "combat/ContinuesEffector.h"
#include "combat/Health.h"
#include "combat/IAimable.h"
#include "combat/IProjectileTarget.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class MeshRenderer;
class ParticleSystem;
class WorldText;
}  // namespace engine

class PreEndingRoadCollectable;

class PreEndingRoadBreakable : public engine::Component, public IAimable, public IProjectileTarget {
public:
    // The tweens of a block carry its instance id followed by this.
    static constexpr const char* TweenerIdKey = "BreakableFall";

    // Authored.
    engine::Ref<engine::WorldText> healthText;
    engine::Ref<engine::ParticleSystem> destroyParticle;
    engine::Ref<PreEndingRoadCollectable> finishRoadCollectable;
    engine::Ref<engine::MeshRenderer> breakableRenderer;
    engine::Ref<engine::GameObject> aimPoint;
    float objectWidth = 1.0f;
    float objectLength = 1.0f;
    float objectHeight = 1.0f;
    // The block's tint on the first row and on the deepest row the road can have: deeper rows
    // are harder and look darker.
    engine::Color shallowColor{0.89f, 0.79f, 0.64f, 1.0f};
    engine::Color deepColor{0.45f, 0.30f, 0.22f, 1.0f};

    void Initialize(int health, float moneyReward);
    // 0 for the first row, 1 for the deepest possible one.
    void ApplyDepthTint(float depthFraction);
    // A trigger box around the block unless its object already has a box collider.
    void TryCreateBoxTrigger();
    // The health rounded to the nearest integer, halves to even.
    void UpdateHealthText();
    // Run by every health update.
    void TakeDamage(float value);
    void GiveVisualFeedback();
    // The visual sinks as the health falls and the block breaks when it has sunk. The game
    // breaks blocks at once instead (Kill); this stays for levels that want the sinking look.
    void UpdateVisualHeightToMatchHealth();
    void Kill();

    bool IsInitialized() const { return _isInitialized; }
    bool IsAlive() const { return _isAlive; }
    float MoneyReward() const { return _moneyReward; }
    std::string TweenId() const;

    // IAimable
    engine::GameObject* GetParentObj() const override { return &gameObject(); }
    engine::Transform* GetAimPoint() const override;
    void SetAimPoint(engine::Transform* point) override;
    Health* GetHealth() const override { return _health.get(); }
    ContinuesEffector* GetContinuesEffect() const override { return _continuesEffector.get(); }
    void SetBurningStatus(bool isActive) override;
    void SetBleedingStatus(bool isActive) override;

    // IProjectileTarget: the health takes the rounded damage; the hit wears the projectile.
    ProjectileHitOrder HitOrder() const override { return ProjectileHitOrder::PreEndingBlock; }
    ProjectileHitOutcome TakeProjectileHit(Projectile& projectile, const engine::RaycastHit& hit) override;

    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<PreEndingRoadBreakable>& d);

private:
    void Health_OnDie();

    bool _isInitialized = false;
    float _moneyReward = 0.0f;
    float _rendererHeight = 0.0f;
    bool _isAlive = false;
    std::unique_ptr<ContinuesEffector> _continuesEffector;
    glm::vec3 _brekableRendererDefaultScale{1.0f};
    std::shared_ptr<Health> _health;
};
