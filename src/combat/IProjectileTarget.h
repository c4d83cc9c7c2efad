#pragma once
// What a projectile's hit ray can meet and what the hit does there. The projectile asks the
// hit object and its parents for targets and lets the one with the lowest order answer; the
// blocker layer stands between the targets reached through a parent (gates, pre-ending blocks,
// chips) and those that must sit on the hit object itself (enemies, road blocks).

class Projectile;

namespace engine {
struct RaycastHit;
}  // namespace engine

// The first matching order wins; equal orders go to the nearest object up the hierarchy.
enum class ProjectileHitOrder {
    MathGate = 1,
    PreEndingBlock = 2,
    MiniGameItem = 3,
    Blocker = 4,  // the ProjectileBlocker layer: no target answers, the projectile dies at once
    Enemy = 5,
    RoadBlock = 6,
};

struct ProjectileHitOutcome {
    bool usesUpHit = true;
    bool killsAtOnce = false;
};

class IProjectileTarget {
public:
    virtual ~IProjectileTarget() = default;

    virtual ProjectileHitOrder HitOrder() const = 0;
    // Orders before Blocker answer for their whole subtree (a gate's panel collider, a chip's
    // child mesh); the later ones only for a hit on their own object.
    bool AnswersForChildren() const { return HitOrder() < ProjectileHitOrder::Blocker; }
    // Applies the hit; called before the projectile raises its hit event and is worn.
    virtual ProjectileHitOutcome TakeProjectileHit(Projectile& projectile, const engine::RaycastHit& hit) = 0;
};
