#pragma once
// The gun's trigger: while active it fires a volley whenever 1 / Rate seconds of game time have
// passed since the last shot (at most one volley a frame; time beyond the interval is not carried
// over). A volley fires one projectile per pair of muzzle angle and muzzle offset, angle-major:
// each angle turns the gun's heading about world up, each offset moves the start point from
// firePoint in the gun's local space. Only the heading counts (the gun's yaw, never its pitch or
// roll), so bullets fly level along the road however the runner's body bobs and leans; on a road
// that runs along world forward that is world forward itself, and on a curve it follows the bend.
//
// Projectiles come from the gun's own pool and go back to it when they die. The gun relays each
// projectile's hit and death as its own events, so skills listen to the gun, not to bullets;
// a bullet fired again carries only its new firing's subscribers.

#include "combat/Projectile.h"
#include "combat/ProjectileThrowerStats.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class TemplateLibrary;
}

class ProjectileThrower : public engine::Component {
public:
    // Authored.
    std::string projectileTemplate;
    glm::vec3 firePoint{0.0f};
    // Kept for the pool's settings; our pool always catches a double release.
    bool collectionCheck = true;
    int defaultCapacity = 100;
    int maxCapacity = 200;
    // Where projectileTemplate is found; null means the active game content's templates.
    const engine::TemplateLibrary* templateLibrary = nullptr;

    // Fresh stats from the three base percents (and the configured ranges) and a fresh pool.
    void Initialize(float powerBaseFactor, float rateBaseFactor, float rangeBaseFactor);
    bool IsInitialized() const { return _isInitialized; }

    bool IsActive() const { return _isActive; }
    void SetActiveState(bool isActive) { _isActive = isActive; }

    // Shared, not copied: the squad hands the same lists to every gun. Either may be null or empty.
    void SetMuzzleData(std::shared_ptr<const std::vector<float>> muzzleAngles,
                       std::shared_ptr<const std::vector<glm::vec3>> offsets);
    // The clones of the main gun fire with the main gun's stats object itself.
    void SetWholeStatData(std::shared_ptr<ProjectileThrowerStats> stats) { _stats = std::move(stats); }
    // Null before Initialize.
    ProjectileThrowerStats* Stats() const { return _stats.get(); }
    // The stats object itself, for clones to share it.
    const std::shared_ptr<ProjectileThrowerStats>& SharedStats() const { return _stats; }

    // One projectile from `position` along `direction`; null when none could be made.
    Projectile* FireProjectile(const glm::vec3& position, const glm::vec3& direction);
    void FireWithMuzzleAngles();
    void FireWithMuzzleOffsets(const glm::vec3& direction);

    // Drops every subscriber of the gun's four events and of its stats' events.
    void ResetEvents();

    // Projectiles made by the pool so far and not destroyed (out or kept); 0 before Initialize.
    std::size_t ProjectileCount() const;

    engine::Event<ProjectileThrower&> OnPrepareToShoot;
    engine::Event<ProjectileThrower&, Projectile&> OnShoot;
    engine::Event<ProjectileThrower&, Projectile&, const engine::RaycastHit&> OnProjectileHit;
    engine::Event<ProjectileThrower&, Projectile&> OnProjectileKilled;

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<ProjectileThrower>& d);

private:
    engine::Ref<Projectile> OnCreatePoolItem();
    void OnGetFromPool(engine::Ref<Projectile>& projectile);
    void OnReturnToPool(engine::Ref<Projectile>& projectile);
    void OnDestroyPoolItem(engine::Ref<Projectile>& projectile);
    const engine::TemplateLibrary* Templates() const;
    // The gun's yaw in degrees about world up (0 along world forward).
    float HeadingDegrees() const;

    bool _isInitialized = false;
    bool _isActive = false;
    std::shared_ptr<ProjectileThrowerStats> _stats;
    std::shared_ptr<Projectile::Pool> _pool;
    float _lastShootTime = 0.0f;
    std::shared_ptr<const std::vector<float>> _muzzleAngles;
    std::shared_ptr<const std::vector<glm::vec3>> _muzzleOffsets;
};
