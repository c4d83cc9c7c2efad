#pragma once
// Exploding bullets: every hit blasts ExplosionSkillDamageMultiplier times the bullet's damage
// into up to MaxExplosionTargets other targets (enemies and pre-ending blocks) within
// ExplosionSkillRadius of the bullet, with an empty damage record, and plays a pooled burst
// there. The target the bullet itself hit takes no blast; hits on gates, chips and blockers
// explode too. When more are in reach, the oldest take it (the physics query keeps those).
//
// Every hit deals its blast, but a storm of hits (piercing bullets through rows of targets make
// thousands a second) shows at most one new burst every MinBurstInterval: overlapping bursts
// read as one fire anyway, and a burst per hit would be tens of thousands of sparks.

#include "squad/SkillBase.h"

#include <array>
#include <cstdint>

namespace engine {
class Collider;
}

class ExplosionSkill : public SkillBase {
public:
    static constexpr int MaxExplosionTargets = 6;
    static constexpr float ParticleSeconds = 5.0f;
    static constexpr double MinBurstInterval = 1.0 / 30.0;

    static void Describe(engine::TypeDescriptor<ExplosionSkill>& d) { d.Base<SkillBase>(); }

protected:
    void OnInitialize() override;
    void OnActivated(MainPlayerController* mainPlayerController) override;
    void OnProjectileHit(Projectile& projectile, engine::GameObject* hitObj) override;

private:
    // One more than the blast's targets: the struck target is among what the query finds.
    std::array<engine::Collider*, MaxExplosionTargets + 1> _overlapSphereResults{};
    std::uint32_t _aimableLayerMask = 0;
    double _lastBurstTime = -MinBurstInterval;
};
