#pragma once
// The character's row of guns. The first gun is the main gun; the others are its clones,
// added and removed as skills change the gun count, and they fire with the main gun's stats
// object itself, so every upgrade, gate result and skill contribution reaches them at once.
// The row is centred on the squad's object. The four thrower events of every gun are relayed
// as the squad's own (the skill manager listens to these); only the main gun plays the shot
// sound. Guns come from a pool of the gun template.

#include "combat/Projectile.h"
#include "combat/ProjectileThrower.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/pool/ObjectPool.h"
#include "engine/reflect/TypeDescriptor.h"
#include "squad/PetGunController.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

class MainPlayerController;
class SkillBase;
class UpgradeItemBase;

namespace engine {
class TemplateLibrary;
}

class SquadManager : public engine::Component {
public:
    static constexpr std::size_t PoolCapacity = 10;
    static constexpr std::size_t PoolMaxSize = 10000;

    // Authored: the gun template every gun of the row is made from.
    std::string petGunTemplate;
    // Where petGunTemplate is found; null means the active game content's templates.
    const engine::TemplateLibrary* templateLibrary = nullptr;

    // Once: a row of one gun, the main gun, carrying the items' current effects. The items may
    // be null (no upgrade of that stat).
    void Initialize(MainPlayerController* mainPlayer, UpgradeItemBase* powerUpgradeItem,
                    UpgradeItemBase* rateUpgradeItem, UpgradeItemBase* rangeUpgradeItem);
    bool IsInitialized() const { return _isInitialized; }

    // Ignores counts below 1; the main gun always stays.
    void SetMainGunCount(int gunCount);
    // The same lists for every gun of the row (and for guns added later).
    void SetMainGunMuzzleData(std::shared_ptr<const std::vector<float>> muzzleAngles,
                              std::shared_ptr<const std::vector<glm::vec3>> offsets);

    void UpdateProjectileThrowerPowerUpgradeStats(float effect);
    void UpdateProjectileThrowerRateUpgradeStats(float effect);
    void UpdateProjectileThrowerRangeUpgradeStats(float effect);
    void UpdateAllProjectileThrowerStats(float powerUpgradeEffect, float rateUpgradeEffect, float rangeUpgradeEffect);
    // A gate's result, as the new final percent.
    void UpdateProjectileThrowerPowerGateStats(float newFinalPercent);
    void UpdateProjectileThrowerRateGateStats(float newFinalPercent);
    void UpdateProjectileThrowerRangeGateStats(float newFinalPercent);

    // Back to the main gun alone, laid out again (entering the mini game).
    void KillAllPetGuns();
    void SetPetGunsActiveState(bool isActive);
    // Stops the main gun's tweens and lays the row out again.
    void HandleGunPlacement();
    // The row is rebuilt from the active skills instead; nothing to do here.
    void ShuffleGun(const std::vector<SkillBase*>& skills);

    // The main gun's stats; null before Initialize.
    ProjectileThrowerStats* Stats() const;
    ProjectileThrower* MainProjectileThrower() const;
    PetGunController* MainPetGunController() const { return _mainPetGunController.get(); }
    const std::vector<engine::Ref<PetGunController>>& ActiveMainGuns() const { return _activeMainGuns; }
    float PetGunSpacing() const { return _petGunSpacing; }
    UpgradeItemBase* PowerUpgradeItem() const { return _powerUpgradeItem; }
    UpgradeItemBase* RateUpgradeItem() const { return _rateUpgradeItem; }
    UpgradeItemBase* RangeUpgradeItem() const { return _rangeUpgradeItem; }
    MainPlayerController* MainPlayer() const { return _mainPlayerController.get(); }
    // Guns made so far and not destroyed, in the row or kept by the pool.
    std::size_t GunCount() const { return _petGunPool ? _petGunPool->CountAll() : 0; }

    // The place of gun `index` in a centred row of `count` guns `spacing` apart.
    static glm::vec3 RowPosition(int index, int count, float spacing);

    engine::Event<ProjectileThrower&> OnPrepareToShoot;
    engine::Event<ProjectileThrower&, Projectile&> OnShoot;
    engine::Event<ProjectileThrower&, Projectile&, const engine::RaycastHit&> OnProjectileHit;
    engine::Event<ProjectileThrower&, Projectile&> OnProjectileKilled;

    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<SquadManager>& d);

private:
    using Pool = engine::ObjectPool<engine::Ref<PetGunController>>;

    engine::Ref<PetGunController> OnCreateGun();
    void OnGetGun(engine::Ref<PetGunController>& gun);
    void OnReleaseGun(engine::Ref<PetGunController>& gun);
    void AddGun();
    void RemoveGunAt(std::size_t index);
    void ConnectRelays(ProjectileThrower& thrower);
    void LayOutRow();
    // Guns fire while the character is on and alive.
    bool GunsShouldFire() const;
    template <typename F>
    void ForEachThrower(F&& apply);
    const engine::TemplateLibrary* Templates() const;

    bool _isInitialized = false;
    engine::Ref<MainPlayerController> _mainPlayerController;
    std::unique_ptr<Pool> _petGunPool;
    UpgradeItemBase* _powerUpgradeItem = nullptr;
    UpgradeItemBase* _rateUpgradeItem = nullptr;
    UpgradeItemBase* _rangeUpgradeItem = nullptr;
    engine::Ref<PetGunController> _mainPetGunController;
    float _petGunSpacing = 1.0f;
    std::vector<engine::Ref<PetGunController>> _activeMainGuns;
    std::shared_ptr<const std::vector<float>> _muzzleAngles;
    std::shared_ptr<const std::vector<glm::vec3>> _muzzleOffsets;
};
