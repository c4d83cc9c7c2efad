/*
 * Turns the gun's state into bullets, from the shot timer down to the pool. Update waits out the
 * firing interval, then the muzzle angles and offsets fan out into single FireProjectile calls.
 * Each call takes a bullet from the pool, whose callbacks create, arm, switch off or destroy it,
 * and relays its events through the gun. Initialize must run and SetActiveState(true) be called
 * before Update fires on its own.
 */
#include "combat/ProjectileThrower.h"

#include "combat/CombatConfigs.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/GameContent.h"

#include <algorithm>
#include <cmath>

void ProjectileThrower::Describe(engine::TypeDescriptor<ProjectileThrower>& d) {
    d.Field("projectileTemplate", &ProjectileThrower::projectileTemplate).TemplateName<Projectile>().Required();
    d.Field("firePoint", &ProjectileThrower::firePoint);
    d.Field("collectionCheck", &ProjectileThrower::collectionCheck);
    d.Field("defaultCapacity", &ProjectileThrower::defaultCapacity).Range(0, 100000);
    d.Field("maxCapacity", &ProjectileThrower::maxCapacity).Range(0, 100000);
}

// Replaces the stats object as well as the pool, so a clone that shares the main gun's stats must
// get them through SetWholeStatData after this call, not before.
void ProjectileThrower::Initialize(float powerBaseFactor, float rateBaseFactor, float rangeBaseFactor) {
    _stats = ProjectileThrowerStats::FromConfig(powerBaseFactor, rateBaseFactor, rangeBaseFactor);
    // Counts the last shot from time zero, so a gun initialised at 30 s with Rate 2 has long
    // passed its 0.5 s interval and fires in its first active Update.
    _lastShootTime = 0.0f;
    // The old pool's kept bullets go with it; the flying ones find their pool expired and
    // destroy themselves when they end.
    if (_pool) _pool->Clear();
    // Negative capacities are raised to 0 first, because a cast of -1 to size_t would give a huge
    // number.
    _pool = std::make_shared<Projectile::Pool>(
        Projectile::Pool::Actions{
            [this] { return OnCreatePoolItem(); },
            [this](engine::Ref<Projectile>& p) { OnGetFromPool(p); },
            [this](engine::Ref<Projectile>& p) { OnReturnToPool(p); },
            [this](engine::Ref<Projectile>& p) { OnDestroyPoolItem(p); },
        },
        static_cast<std::size_t>(std::max(defaultCapacity, 0)), static_cast<std::size_t>(std::max(maxCapacity, 0)));
    _isInitialized = true;
}

void ProjectileThrower::SetMuzzleData(std::shared_ptr<const std::vector<float>> muzzleAngles,
                                      std::shared_ptr<const std::vector<glm::vec3>> offsets) {
    _muzzleAngles = std::move(muzzleAngles);
    _muzzleOffsets = std::move(offsets);
}

std::size_t ProjectileThrower::ProjectileCount() const { return _pool ? _pool->CountAll() : 0; }

void ProjectileThrower::Update() {
    if (!_isInitialized || !_isActive || !CombatConfigs::Get().EnableProjectileThrower) return;
    const float now = static_cast<float>(engine::Time::time());
    // With Rate 4 the interval is 0.25 s: after a shot at 10.0 s, a frame at 10.2 s returns and
    // one at 10.25 s fires.
    if (1.0f / _stats->Rate.FinalValue() > now - _lastShootTime) return;
    // Raised before the volley reads muzzle data and stats, so what a listener changes here
    // already counts for this volley.
    OnPrepareToShoot.Raise(*this);
    FireWithMuzzleAngles();
}

float ProjectileThrower::HeadingDegrees() const {
    const glm::vec3 forward = transform().forward();
    // Straight up or down has no heading; such a gun fires along world forward.
    if (forward.x * forward.x + forward.z * forward.z < 1e-8f) return 0.0f;
    // With x before z, the angle is 0 along +z and 90 along +x.
    return glm::degrees(std::atan2(forward.x, forward.z));
}

void ProjectileThrower::FireWithMuzzleAngles() {
    const float heading = HeadingDegrees();
    if (!_muzzleAngles || _muzzleAngles->empty()) {
        FireWithMuzzleOffsets(engine::Transform::EulerToQuat({0.0f, heading, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f));
        return;
    }
    // Heading 30 with angles -10 and 10 fires at 20 and 40 degrees; with three offsets that makes
    // six bullets.
    for (float angle : *_muzzleAngles) {
        FireWithMuzzleOffsets(engine::Transform::EulerToQuat({0.0f, heading + angle, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f));
    }
}

void ProjectileThrower::FireWithMuzzleOffsets(const glm::vec3& direction) {
    if (!_muzzleOffsets || _muzzleOffsets->empty()) {
        FireProjectile(transform().TransformPoint(firePoint), direction);
        return;
    }
    for (const glm::vec3& offset : *_muzzleOffsets) FireProjectile(transform().TransformPoint(firePoint + offset), direction);
}

Projectile* ProjectileThrower::FireProjectile(const glm::vec3& position, const glm::vec3& direction) {
    if (!_pool) return nullptr;
    // Get arms the bullet through OnGetFromPool with firePoint and the gun's own forward, so this
    // shot's position and direction must be set after it.
    engine::Ref<Projectile> taken = _pool->Get();
    Projectile* projectile = taken.get();
    if (!projectile) return nullptr;
    projectile->transform().SetPosition(position);
    projectile->SetTravelDirection(direction);
    projectile->OnProjectileHit.Subscribe(
        *this, [this](Projectile& p, const engine::RaycastHit& hit) { OnProjectileHit.Raise(*this, p, hit); });
    projectile->OnProjectileKilled.Subscribe(*this, [this](Projectile& p) { OnProjectileKilled.Raise(*this, p); });
    // Set only once a bullet exists: a volley that makes none leaves the timer alone and is tried
    // again next frame, while a direct call to FireProjectile also delays the next automatic
    // volley.
    _lastShootTime = static_cast<float>(engine::Time::time());
    OnShoot.Raise(*this, *projectile);
    return projectile;
}

const engine::TemplateLibrary* ProjectileThrower::Templates() const {
    if (templateLibrary) return templateLibrary;
    const GameContent* content = GameContent::Active();
    return content ? &content->Templates() : nullptr;
}

engine::Ref<Projectile> ProjectileThrower::OnCreatePoolItem() {
    const engine::TemplateLibrary* templates = Templates();
    if (!templates) {
        engine::Log::Error("ProjectileThrower on \"{}\" has no templates to make \"{}\" from", gameObject().name(),
                           projectileTemplate);
        return {};
    }
    engine::GameObject* created = templates->Instantiate(projectileTemplate, scene());
    if (!created) return {};
    // The identity rotation is given here because OnGetFromPool resets position and scale but not
    // rotation.
    created->transform().SetPositionAndRotation(transform().TransformPoint(firePoint), glm::quat(1, 0, 0, 0));
    auto* projectile = created->GetComponent<Projectile>();
    if (!projectile) {
        engine::Log::Error("Template \"{}\" fired by \"{}\" has no Projectile", projectileTemplate, gameObject().name());
        // Without this the useless object would stay in the scene with nothing holding it.
        scene().Destroy(*created);
        return {};
    }
    projectile->Initialize();
    projectile->SetPool(_pool);
    return engine::Ref<Projectile>(projectile);
}

void ProjectileThrower::OnGetFromPool(engine::Ref<Projectile>& taken) {
    Projectile* projectile = taken.get();
    if (!projectile) return;
    engine::Transform& t = projectile->transform();
    t.SetPosition(transform().TransformPoint(firePoint));
    // The last flight may have ended in the fade-out, which shrinks the bullet.
    t.SetLocalScale(glm::vec3(1.0f));
    // Power and Range are read at firing, so later stat changes leave flying bullets as they are.
    // Range 20 at speed 40 gives 0.5 s before the fade-out.
    projectile->Prepare(_stats->Power.FinalValue(), CombatConfigs::Get().ProjectileTravelSpeed, transform().forward(),
                        _stats->Range.FinalValue());
    projectile->gameObject().SetActive(true);
}

void ProjectileThrower::OnReturnToPool(engine::Ref<Projectile>& projectile) {
    if (Projectile* p = projectile.get()) p->gameObject().SetActive(false);
}

void ProjectileThrower::OnDestroyPoolItem(engine::Ref<Projectile>& projectile) {
    if (Projectile* p = projectile.get()) p->scene().Destroy(p->gameObject());
}

// Stats may be shared between guns, so their listeners are dropped for every gun holding the same
// object.
void ProjectileThrower::ResetEvents() {
    if (_stats) _stats->ResetEvents();
    OnPrepareToShoot.Clear();
    OnShoot.Clear();
    OnProjectileHit.Clear();
    OnProjectileKilled.Clear();
}

// Listeners have to subscribe again after the gun has been disabled.
void ProjectileThrower::OnDisable() { ResetEvents(); }

void ProjectileThrower::OnDestroy() {
    if (_pool) _pool->Clear();
    ResetEvents();
}
