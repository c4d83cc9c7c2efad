#pragma once
// One bullet. It flies in a straight line at a fixed speed and finds what it hits by casting one
// ray per frame along the segment it has just travelled, so a fast bullet never skips a thin
// target between two frames, and a face on a frame boundary is met by exactly one of the two. What a hit does depends on what was hit, checked in this order:
//
//   the ProjectileBlocker layer           nothing, and the bullet dies at once (even piercing)
//   an EnemyObstacle                      its health takes the rounded damage       (wears)
//   a RoadBreakableObstacle               its health takes the rounded damage       (wears)
//   anything else on the hit layers       nothing
//
// Math gates, pre-ending blocks and mini-game chips take their turns ahead of the blocker, in
// that order, once they exist; until then they are "anything else".
//
// The hit object is the object of the rigid body that carries the struck collider when there is
// one, else the collider's own object: an enemy patrols with a child collider while its
// EnemyObstacle sits on the root with a kinematic body, exactly as bodies gather the contacts of
// their child colliders. The Obstacle layer is not among the hit layers, so plain obstacles
// never take bullet damage. Damage is the value taken to the nearest integer, halves to even.
//
// Wearing: a bullet takes one hit (SetLifeSpan gives it more; after each extra hit it turns to
// the nearest other target, the ricochet); a piercing bullet is never worn. After flying its
// range it shrinks away over vanishDuration while still hitting, and dies when gone. A dying
// bullet returns to its gun's pool, or is destroyed when it has none (or the gun is gone).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/pool/ObjectPool.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>

namespace engine {
class Collider;
}

class IProjectileTarget;

class Projectile : public engine::Component {
public:
    using Pool = engine::ObjectPool<engine::Ref<Projectile>>;

    // Authored.
    float vanishDuration = 0.2f;
    engine::Ease vanishEase = engine::Ease::InQuad;

    // Builds the fade-out (paused until the range is flown) and the retargeting settings.
    // An uninitialised bullet does not move.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    // Arms the bullet for a new flight: value, speed, direction, and a life of range / speed
    // seconds before the fade-out; one hit, not piercing. Starts the life timer.
    void Prepare(float value, float travelSpeed, const glm::vec3& travelDirection, float travelRange);
    // Where the bullet returns when it dies; an expired pool makes it destroy itself instead.
    void SetPool(std::weak_ptr<Pool> pool) { _assignedPool = std::move(pool); }

    // Restarts the life: the fade-out begins after the current life time from now.
    void SetLifeTimer();
    // Hits the bullet can take; above 1 it also stops dying on ordinary kills and lives as
    // long as a bullet at full range.
    void SetLifeSpan(int lifeSpan);
    void SetKillOnHitSetting(bool killOnHit);
    void SetPierce(bool isActive) { _pierce = isActive; }
    void SetDamageMultiplier(float multiplier) { _value *= multiplier; }
    // Taken as it is, not normalised.
    void SetTravelDirection(const glm::vec3& direction) { _travelDirection = direction; }

    // An unforced kill does nothing while the bullet does not die on hits.
    void Kill(bool forceKill);
    // One hit used up: dies at the last one, else turns to the next target.
    void TakeDamage();
    // Turns toward the nearest other target around it, or dies when there is none near enough.
    void AimNextTarget();
    void Travel();
    void CheckHit(const glm::vec3& lastFramePosition, const glm::vec3& thisFramePosition);

    float GetProjectileDamage() const { return _value; }
    float TravelSpeed() const { return _travelSpeed; }
    const glm::vec3& TravelDirection() const { return _travelDirection; }
    int LifeSpan() const { return _lifeSpan; }
    bool IsPiercing() const { return _pierce; }
    bool KillsOnHit() const { return _killOnHit; }
    // Seconds from firing (or the last restart of the life) until the fade-out starts.
    float LifeTime() const { return _lifeTime; }
    engine::GameObject* LastHitObj() const { return _lastHitObj.get(); }

    // Drops the subscribers of both events.
    void DisposeEvents();

    // The layers bullets hit: MathGate, PreEndingBreakable, MiniGameItem, ProjectileBlocker
    // and Enemy. Worked out once, on first use, after the layer names are loaded.
    static std::uint32_t HitFlags();
    // The object that stands for a struck collider (see the header comment).
    static engine::GameObject& HitObjectOf(const engine::Collider& collider);

    // The value taken to the nearest integer, halves to the even neighbour: what health loses.
    float RoundedDamage() const;

    // Every hit, after its effect and before the bullet is worn or killed.
    engine::Event<Projectile&, const engine::RaycastHit&> OnProjectileHit;
    engine::Event<Projectile&> OnProjectileKilled;

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<Projectile>& d);

private:
    static constexpr int OverlapCapacity = 5;
    static constexpr float RetargetSearchRadius = 5.0f;

    void ApplyHit(const engine::RaycastHit& hit);
    // The target that answers for a hit on this object: see IProjectileTarget.
    static IProjectileTarget* FindTarget(engine::GameObject& hitObject);
    bool IsFlying() const;

    bool _isInitialized = false;
    std::weak_ptr<Pool> _assignedPool;
    bool _killOnHit = true;
    float _value = 0.0f;
    float _travelSpeed = 0.0f;
    glm::vec3 _travelDirection{0.0f, 0.0f, 1.0f};
    engine::Timer _aliveTimer;
    engine::Tween _vanishTweener;
    int _lifeSpan = 1;
    float _lifeTime = 0.0f;
    std::array<engine::Collider*, OverlapCapacity> _overlapSphereResults{};
    std::uint32_t _aimableLayerMask = 0;
    bool _pierce = false;
    float _maxSpecialTargetDistance = 20.0f;
    engine::Ref<engine::GameObject> _lastHitObj;
    glm::vec3 _beforeTranslatePosition{0.0f};
};
