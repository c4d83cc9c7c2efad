/*
 * Keeps a pooled row of guns and passes changes of count, stats, muzzles and firing state on to
 * them. Initialize builds the pool, takes the main gun through SetMainGunCount, applies the
 * upgrade effects and then remembers that gun. A gun enters through the pool and AddGun, which
 * wires its events and appends it, and it leaves through RemoveGunAt and OnReleaseGun. Entry 0 is
 * the main gun, and later entries are handed its stats object, so a change made through one gun's
 * stats counts for the whole row.
 */
#include "squad/SquadManager.h"

#include "combat/CombatConfigs.h"
#include "economy/UpgradeItemBase.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/GameContent.h"
#include "runner/MainPlayerController.h"
#include "utilities/AudioManager.h"

void SquadManager::Describe(engine::TypeDescriptor<SquadManager>& d) {
    d.Field("petGunTemplate", &SquadManager::petGunTemplate).TemplateName<PetGunController>().Required();
}

// Centres the row on x = 0: three guns 2 apart stand at -2, 0 and 2, two guns at -1 and 1, and a
// single gun at 0.
glm::vec3 SquadManager::RowPosition(int index, int count, float spacing) {
    return {spacing * static_cast<float>(index) - spacing * static_cast<float>(count - 1) * 0.5f, 0.0f, 0.0f};
}

void SquadManager::Initialize(MainPlayerController* mainPlayer, UpgradeItemBase* powerUpgradeItem,
                              UpgradeItemBase* rateUpgradeItem, UpgradeItemBase* rangeUpgradeItem) {
    if (_isInitialized) return;
    // Set before the first gun is added, because AddGun asks GunsShouldFire, which answers no
    // without a player.
    _mainPlayerController.Reset(mainPlayer);
    _powerUpgradeItem = powerUpgradeItem;
    _rateUpgradeItem = rateUpgradeItem;
    _rangeUpgradeItem = rangeUpgradeItem;
    _activeMainGuns.clear();
    _petGunSpacing = CombatConfigs::Get().MainGunSpacing;
    _petGunPool = std::make_unique<Pool>(
        Pool::Actions{
            [this] { return OnCreateGun(); },
            [this](engine::Ref<PetGunController>& gun) { OnGetGun(gun); },
            [this](engine::Ref<PetGunController>& gun) { OnReleaseGun(gun); },
            {},
        },
        PoolCapacity, PoolMaxSize);
    // Needs the pool made above, since SetMainGunCount returns at once without one. The upgrade
    // effects come after it because they need a gun to land on.
    SetMainGunCount(1);
    UpdateAllProjectileThrowerStats(_powerUpgradeItem ? _powerUpgradeItem->Effect() : 0.0f,
                                    _rateUpgradeItem ? _rateUpgradeItem->Effect() : 0.0f,
                                    _rangeUpgradeItem ? _rangeUpgradeItem->Effect() : 0.0f);
    // Removals only take indexes from 1 up, so a main gun found here stays the first entry of the
    // row.
    _mainPetGunController = _activeMainGuns.empty() ? engine::Ref<PetGunController>() : _activeMainGuns.front();
    _isInitialized = true;
}

const engine::TemplateLibrary* SquadManager::Templates() const {
    if (templateLibrary) return templateLibrary;
    const GameContent* content = GameContent::Active();
    return content ? &content->Templates() : nullptr;
}

// A missing library, a failed instantiation and a template without the component all end in one
// logged error and an empty ref, for which AddGun appends nothing.
engine::Ref<PetGunController> SquadManager::OnCreateGun() {
    const engine::TemplateLibrary* templates = Templates();
    engine::GameObject* created = templates ? templates->Instantiate(petGunTemplate, scene(), &transform()) : nullptr;
    PetGunController* gun = created ? created->GetComponent<PetGunController>() : nullptr;
    if (!gun) {
        engine::Log::Error("SquadManager on \"{}\": the gun template \"{}\" has no PetGunController", gameObject().name(),
                           petGunTemplate);
        // The object exists even though the component does not, so it would stay behind in the
        // scene.
        if (created) scene().Destroy(*created);
        return {};
    }
    return engine::Ref<PetGunController>(gun);
}

void SquadManager::OnGetGun(engine::Ref<PetGunController>& taken) {
    PetGunController* gun = taken.get();
    if (!gun) return;
    gun->gameObject().SetActive(true);
    // Only a first setting: AddGun sets the thrower again from GunsShouldFire.
    if (ProjectileThrower* thrower = gun->projectileThrower.get()) thrower->SetActiveState(true);
}

void SquadManager::OnReleaseGun(engine::Ref<PetGunController>& released) {
    PetGunController* gun = released.get();
    if (!gun) return;
    gun->SetActiveState(false);
    // Only clones leave the row. Hiding one clears its thrower's events and those of its stats,
    // so it lets go of the main gun's stats first and the main gun's listeners stay.
    if (ProjectileThrower* thrower = gun->projectileThrower.get()) thrower->SetWholeStatData(nullptr);
    gun->gameObject().SetActive(false);
}

// AddGun calls this each time a gun is taken, reused ones included. It relies on the thrower's
// events being cleared at release; otherwise a reused gun would relay each shot twice.
void SquadManager::ConnectRelays(ProjectileThrower& thrower) {
    thrower.OnPrepareToShoot.Subscribe(*this, [this](ProjectileThrower& t) {
        // Compared when the event is raised, not when subscribing: the first gun is wired before
        // it enters the row, so at that point there is no main thrower yet.
        if (&t == MainProjectileThrower()) AudioManager::PlaySound(SoundID::Shoot, false);
        OnPrepareToShoot.Raise(t);
    });
    thrower.OnShoot.Subscribe(*this, [this](ProjectileThrower& t, Projectile& p) { OnShoot.Raise(t, p); });
    thrower.OnProjectileHit.Subscribe(*this, [this](ProjectileThrower& t, Projectile& p, const engine::RaycastHit& hit) {
        OnProjectileHit.Raise(t, p, hit);
    });
    thrower.OnProjectileKilled.Subscribe(*this, [this](ProjectileThrower& t, Projectile& p) { OnProjectileKilled.Raise(t, p); });
}

bool SquadManager::GunsShouldFire() const {
    const MainPlayerController* player = _mainPlayerController.get();
    return player && player->IsActive() && !player->IsDead();
}

void SquadManager::AddGun() {
    engine::Ref<PetGunController> taken = _petGunPool->Get();
    PetGunController* gun = taken.get();
    if (!gun) return;
    gun->Initialize(*this);
    if (ProjectileThrower* thrower = gun->projectileThrower.get()) {
        ConnectRelays(*thrower);
        thrower->SetMuzzleData(_muzzleAngles, _muzzleOffsets);
    }
    // Comes before the thrower's own state is set, so that GunsShouldFire has the last word on
    // firing.
    gun->SetActiveState(true);
    // A gun joining a row that stands still (in the menu, at a knock-back) waits with it.
    if (ProjectileThrower* thrower = gun->projectileThrower.get()) thrower->SetActiveState(GunsShouldFire());
    _activeMainGuns.push_back(taken);
}

// The index must be inside the row. The ref is copied first because the release needs it after the
// entry is erased. A gun already destroyed just drops out and does not go back to the pool.
void SquadManager::RemoveGunAt(std::size_t index) {
    engine::Ref<PetGunController> gun = _activeMainGuns[index];
    _activeMainGuns.erase(_activeMainGuns.begin() + static_cast<std::ptrdiff_t>(index));
    if (gun.alive()) _petGunPool->Release(gun);
}

void SquadManager::SetMainGunCount(int gunCount) {
    if (gunCount <= 0 || !_petGunPool) return;
    const std::size_t wanted = static_cast<std::size_t>(gunCount);
    while (_activeMainGuns.size() > wanted && _activeMainGuns.size() > 1) RemoveGunAt(_activeMainGuns.size() - 1);
    // The min keeps the unsigned subtraction from wrapping. Going from 1 gun to 3 gives 3 - 1 = 2
    // to add; when nothing is missing it gives 0.
    for (std::size_t missing = wanted - std::min(wanted, _activeMainGuns.size()); missing > 0; --missing) {
        const std::size_t before = _activeMainGuns.size();
        AddGun();
        if (_activeMainGuns.size() == before) break;  // the template is broken; logged
    }
    LayOutRow();
    ProjectileThrower* main = MainProjectileThrower();
    // Goes over every clone, not just the new ones: OnReleaseGun took the stats away from a reused
    // clone, so it has to be given the main gun's again.
    for (std::size_t i = 1; i < _activeMainGuns.size(); ++i) {
        PetGunController* gun = _activeMainGuns[i].get();
        if (gun && main && gun->projectileThrower.get()) gun->projectileThrower->SetWholeStatData(main->SharedStats());
    }
    // Runs on each accepted call, even when the count stays the same.
    if (PetGunController* mainGun = _activeMainGuns.empty() ? nullptr : _activeMainGuns.front().get()) {
        mainGun->RemoveAllChipCards();
    }
}

void SquadManager::SetMainGunMuzzleData(std::shared_ptr<const std::vector<float>> muzzleAngles,
                                        std::shared_ptr<const std::vector<glm::vec3>> offsets) {
    _muzzleAngles = std::move(muzzleAngles);
    _muzzleOffsets = std::move(offsets);
    // Reads the members, because the parameters are empty after the moves. AddGun passes the same
    // members to guns added later.
    ForEachThrower([&](ProjectileThrower& thrower) { thrower.SetMuzzleData(_muzzleAngles, _muzzleOffsets); });
}

// Visits the row from the main gun on and skips guns that are gone, have no thrower or whose
// thrower has no stats, so callers can use Stats() unchecked. The callback must not add or remove
// guns, which would invalidate the loop.
template <typename F>
void SquadManager::ForEachThrower(F&& apply) {
    for (const auto& ref : _activeMainGuns) {
        PetGunController* gun = ref.get();
        ProjectileThrower* thrower = gun ? gun->projectileThrower.get() : nullptr;
        if (thrower && thrower->Stats()) apply(*thrower);
    }
}

// With three guns sharing one stats object, the same effect is set on it three times, so the call
// must replace the old value and not add to it.
void SquadManager::UpdateProjectileThrowerPowerUpgradeStats(float effect) {
    ForEachThrower([&](ProjectileThrower& thrower) { thrower.Stats()->Power.SetUpgradePercent(effect); });
}

void SquadManager::UpdateProjectileThrowerRateUpgradeStats(float effect) {
    ForEachThrower([&](ProjectileThrower& thrower) { thrower.Stats()->Rate.SetUpgradePercent(effect); });
}

void SquadManager::UpdateProjectileThrowerRangeUpgradeStats(float effect) {
    ForEachThrower([&](ProjectileThrower& thrower) { thrower.Stats()->Range.SetUpgradePercent(effect); });
}

void SquadManager::UpdateAllProjectileThrowerStats(float powerUpgradeEffect, float rateUpgradeEffect,
                                                   float rangeUpgradeEffect) {
    ForEachThrower([&](ProjectileThrower& thrower) {
        thrower.Stats()->Power.SetUpgradePercent(powerUpgradeEffect);
        thrower.Stats()->Rate.SetUpgradePercent(rateUpgradeEffect);
        thrower.Stats()->Range.SetUpgradePercent(rangeUpgradeEffect);
    });
}

// Repeated once per gun on the shared stats as well, so the argument has to be the final percent,
// not a step to add.
void SquadManager::UpdateProjectileThrowerPowerGateStats(float newFinalPercent) {
    ForEachThrower([&](ProjectileThrower& thrower) { thrower.Stats()->Power.ModifyPercent(newFinalPercent); });
}

void SquadManager::UpdateProjectileThrowerRateGateStats(float newFinalPercent) {
    ForEachThrower([&](ProjectileThrower& thrower) { thrower.Stats()->Rate.ModifyPercent(newFinalPercent); });
}

void SquadManager::UpdateProjectileThrowerRangeGateStats(float newFinalPercent) {
    ForEachThrower([&](ProjectileThrower& thrower) { thrower.Stats()->Range.ModifyPercent(newFinalPercent); });
}

// Each removal moves the next clone down to index 1, until only the main gun is left. Unlike
// SetMainGunCount, this leaves the main gun's chip cards alone.
void SquadManager::KillAllPetGuns() {
    while (_activeMainGuns.size() > 1) RemoveGunAt(1);
    HandleGunPlacement();
}

// Sets the state as given, without asking GunsShouldFire.
void SquadManager::SetPetGunsActiveState(bool isActive) {
    ForEachThrower([&](ProjectileThrower& thrower) { thrower.SetActiveState(isActive); });
}

void SquadManager::HandleGunPlacement() {
    // Done before the layout, as a kill afterwards would also stop any tween the layout starts on
    // this transform.
    if (PetGunController* main = MainPetGunController()) engine::Tweens::Kill(main->transform());
    LayOutRow();
}

void SquadManager::ShuffleGun(const std::vector<SkillBase*>& /*skills*/) {}

// A destroyed gun still listed in the row counts towards its width, so its place stays open.
void SquadManager::LayOutRow() {
    const int count = static_cast<int>(_activeMainGuns.size());
    for (int i = 0; i < count; ++i) {
        if (PetGunController* gun = _activeMainGuns[static_cast<std::size_t>(i)].get()) {
            gun->SetTargetLocalPosition(RowPosition(i, count, _petGunSpacing));
        }
    }
}

// Reads the front of the row and not _mainPetGunController, which is still empty while Initialize
// sets up the first gun.
ProjectileThrower* SquadManager::MainProjectileThrower() const {
    PetGunController* main = _activeMainGuns.empty() ? nullptr : _activeMainGuns.front().get();
    return main ? main->projectileThrower.get() : nullptr;
}

ProjectileThrowerStats* SquadManager::Stats() const {
    ProjectileThrower* thrower = MainProjectileThrower();
    return thrower ? thrower->Stats() : nullptr;
}

void SquadManager::OnDestroy() {
    OnPrepareToShoot.Clear();
    OnShoot.Clear();
    OnProjectileHit.Clear();
    OnProjectileKilled.Clear();
}
