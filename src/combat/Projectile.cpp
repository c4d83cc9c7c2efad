/*
 * Flies a pooled bullet: each Update moves it and tests the path it just covered, and a hit goes
 * to the target that should answer for it. The target's outcome decides whether the bullet loses a
 * life and seeks another target, or dies. When the life timer runs out, a shrinking tween plays
 * and its completion kills the bullet. Initialize runs once and builds that tween; Prepare then
 * resets the bullet for each flight.
 */
#include "combat/Projectile.h"

#include "combat/CombatConfigs.h"
#include "combat/DamageInfo.h"
#include "combat/Health.h"
#include "combat/IAimable.h"
#include "combat/IProjectileTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/TagsAndLayers.h"
#include "utilities/GenericUtilities.h"

#include <limits>
#include <optional>

using engine::LayerMask;

std::uint32_t Projectile::HitFlags() {
    // Built on the first call and reused for the rest of the run.
    static const std::uint32_t flags =
        LayerMask::Bit(TagsAndLayers::MathGateLayerIndex()) |
        LayerMask::Bit(TagsAndLayers::PreEndingBreakableLayerIndex()) |
        LayerMask::Bit(TagsAndLayers::MiniGameItemLayerIndex()) |
        LayerMask::Bit(TagsAndLayers::ProjectileBlockerLayerIndex()) | LayerMask::Bit(TagsAndLayers::EnemyLayerIndex());
    return flags;
}

engine::GameObject& Projectile::HitObjectOf(const engine::Collider& collider) {
    // A collider on a child object counts as its rigidbody's object, so all parts of one body are
    // the same hit.
    if (engine::Rigidbody* body = collider.attachedRigidbody()) return body->gameObject();
    return collider.gameObject();
}

void Projectile::Describe(engine::TypeDescriptor<Projectile>& d) {
    d.Field("vanishDuration", &Projectile::vanishDuration).Range(0, 10);
}

void Projectile::Initialize() {
    _vanishTweener = engine::Tweens::Scale(transform(), 0.0f, vanishDuration)
                         .SetEase(vanishEase)
                         .SetAutoKill(false)
                         .SetLink(gameObject())
                         .OnComplete([this] { Kill(true); });
    // Held until the life timer restarts it, or the bullet would begin to shrink at once.
    _vanishTweener.Pause();
    _killOnHit = true;
    _overlapSphereResults.fill(nullptr);
    _aimableLayerMask = LayerMask::Bit(TagsAndLayers::EnemyLayerIndex()) |
                        LayerMask::Bit(TagsAndLayers::PreEndingBreakableLayerIndex());
    _maxSpecialTargetDistance = CombatConfigs::Get().BulletRicochetMaxTargetDistance;
    _isInitialized = true;
}

void Projectile::Prepare(float value, float travelSpeed, const glm::vec3& travelDirection, float travelRange) {
    _value = value;
    _travelSpeed = travelSpeed;
    _travelDirection = travelDirection;
    _pierce = false;
    _lifeSpan = 1;
    _killOnHit = true;
    // A zero speed (a broken configuration) would give an endless life; such a bullet fades at once.
    _lifeTime = travelSpeed > 0.0f ? travelRange / travelSpeed : 0.0f;
    // A range of 30 at speed 20 gives 1.5 seconds.
    SetLifeTimer();
}

void Projectile::SetLifeTimer() {
    _aliveTimer.Cancel();
    // Running out only starts the fade; Update goes on, so a fading bullet still moves and can
    // hit.
    _aliveTimer = engine::Timer::Register(_lifeTime, [this] { _vanishTweener.Restart(); }, {}, false, false, this);
}

// Call it after Prepare, which resets the span to 1 and starts the timer this method checks.
void Projectile::SetLifeSpan(int lifeSpan) {
    _lifeSpan = lifeSpan;
    if (lifeSpan > 1 && _aliveTimer.IsRunning()) SetKillOnHitSetting(false);
}

void Projectile::SetKillOnHitSetting(bool killOnHit) {
    _killOnHit = killOnHit;
    if (killOnHit) return;
    const GameConfigs& configs = CombatConfigs::Get();
    // The bullet gets a fresh timer for the full configured gun range, replacing the range given
    // to Prepare, so that it has time to reach further targets.
    _lifeTime = configs.ProjectileTravelSpeed > 0.0f ? configs.GunMaxRangeDistance / configs.ProjectileTravelSpeed
                                                     : 0.0f;
    SetLifeTimer();
}

bool Projectile::IsFlying() const { return gameObject().activeInHierarchy() && !gameObject().IsDestroying(); }

void Projectile::Kill(bool forceKill) {
    // With _killOnHit off, only a forced kill ends the bullet; the fade, a used-up life span and a
    // failed retarget all force it.
    if (!_killOnHit && !forceKill) return;
    // A second kill in the same flight (a hit handler killing it, then the hit wearing it out)
    // must not hand the bullet back to the pool twice.
    if (!IsFlying()) return;
    // Raised before the release, because disabling the bullet clears its subscribers.
    OnProjectileKilled.Raise(*this);
    // The pool is held weakly; if it is gone, the bullet destroys itself.
    std::shared_ptr<Pool> pool = _assignedPool.lock();
    if (!pool) {
        scene().Destroy(gameObject());
        return;
    }
    _aliveTimer.Cancel();
    if (_vanishTweener.IsActive() && _vanishTweener.IsPlaying()) _vanishTweener.Complete(false);
    pool->Release(engine::Ref<Projectile>(this));
}

void Projectile::TakeDamage() {
    // A piercing bullet loses no life and keeps its direction.
    if (_pierce) return;
    // With a span of 2, the first hit leaves 1 and turns the bullet to a new target; the second
    // leaves 0 and kills it.
    _lifeSpan = std::max(_lifeSpan - 1, 0);
    if (_lifeSpan == 0) {
        Kill(true);
    } else {
        AimNextTarget();
    }
}

void Projectile::AimNextTarget() {
    const glm::vec3 position = transform().position();
    const int count = engine::Physics::OverlapSphereNonAlloc(position, RetargetSearchRadius, _overlapSphereResults.data(),
                                                             OverlapCapacity, _aimableLayerMask);
    const engine::GameObject* lastHit = _lastHitObj.get();
    std::optional<glm::vec3> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        auto* aimable = HitObjectOf(*_overlapSphereResults[i]).GetComponent<IAimable>();
        // The object just hit is passed over, or the bullet would turn straight back to it.
        if (!aimable || aimable->GetParentObj() == lastHit) continue;
        engine::Transform* aimPoint = aimable->GetAimPoint();
        if (!aimPoint) continue;
        const glm::vec3 point = aimPoint->position();
        const float distance = glm::distance(position, point);
        // Ties go to the later result: the newer collider, as results come oldest first.
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = point;
        }
    }
    // The search sphere finds colliders, but the limit is measured to the aim point, so a found
    // target can still be too far.
    if (!best || bestDistance > _maxSpecialTargetDistance) {
        Kill(true);
        return;
    }
    // Dividing by the known distance gives a unit direction: an offset of (3, 0, 4) is 5 long and
    // becomes (0.6, 0, 0.8). The check avoids dividing by almost zero.
    _travelDirection = bestDistance > 1e-5f ? (*best - position) / bestDistance : glm::vec3(0.0f);
}

void Projectile::Travel() {
    _beforeTranslatePosition = transform().position();
    transform().SetPosition(_beforeTranslatePosition + _travelDirection * (_travelSpeed * engine::Time::deltaTime()));
}

void Projectile::CheckHit(const glm::vec3& lastFramePosition, const glm::vec3& thisFramePosition) {
    // Between the exact positions, so that this frame's segment ends where the next one starts.
    engine::RaycastHit hit;
    // Testing the whole segment keeps a fast bullet from skipping thin targets: at speed 40, a
    // 0.02 second frame covers 0.8 units.
    if (!engine::Physics::Linecast(lastFramePosition, thisFramePosition, hit, HitFlags(),
                                   engine::QueryTriggerInteraction::Collide)) {
        return;
    }
    ApplyHit(hit);
}

// Exact halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
float Projectile::RoundedDamage() const { return static_cast<float>(GenericUtilities::RoundHalfToEven(_value)); }

IProjectileTarget* Projectile::FindTarget(engine::GameObject& hitObject) {
    IProjectileTarget* best = nullptr;
    // Walks from the hit object up to the root. Parents count only if they answer for their
    // children, and the lowest HitOrder wins.
    for (engine::Transform* t = &hitObject.transform(); t; t = t->parent()) {
        const bool own = t == &hitObject.transform();
        IProjectileTarget* target = t->gameObject().GetComponent<IProjectileTarget>();
        if (!target || (!own && !target->AnswersForChildren())) continue;
        // The strict comparison leaves a tie with the object nearer to the hit one.
        if (!best || target->HitOrder() < best->HitOrder()) best = target;
    }
    return best;
}

void Projectile::ApplyHit(const engine::RaycastHit& hit) {
    engine::GameObject& hitObject = HitObjectOf(*hit.collider);
    // Recorded before any damage is taken, since AimNextTarget reads it.
    _lastHitObj.Reset(&hitObject);

    // A hit with neither target nor blocker keeps both flags false: it is reported, but costs the
    // bullet nothing.
    ProjectileHitOutcome outcome{false, false};
    IProjectileTarget* target = FindTarget(hitObject);
    const bool onBlocker = hit.collider->gameObject().layer() == TagsAndLayers::ProjectileBlockerLayerIndex();
    // A blocker goes ahead of targets with a higher order, which are then not asked at all.
    if (onBlocker && (!target || target->HitOrder() > ProjectileHitOrder::Blocker)) {
        outcome = {false, true};
    } else if (target) {
        outcome = target->TakeProjectileHit(*this, hit);
    }

    // Listeners must hear of the hit before the bullet can be killed, as disabling it clears this
    // event.
    OnProjectileHit.Raise(*this, hit);
    if (outcome.usesUpHit) TakeDamage();
    if (outcome.killsAtOnce) Kill(true);
}

void Projectile::Update() {
    if (!_isInitialized) return;
    Travel();
    CheckHit(_beforeTranslatePosition, transform().position());
}

void Projectile::DisposeEvents() {
    OnProjectileHit.Clear();
    OnProjectileKilled.Clear();
}

// A bullet reused from the pool starts without listeners, so they must subscribe again for each
// flight.
void Projectile::OnDisable() { DisposeEvents(); }

void Projectile::OnDestroy() {
    // The timer's callback captures this and must not fire after the bullet is gone.
    _aliveTimer.Cancel();
    DisposeEvents();
}
