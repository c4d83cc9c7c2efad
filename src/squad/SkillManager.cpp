/*
 * Moves skills from chip choices or shuffle draws into force and passes the squad's projectile
 * events on to them. Chip cards fill the ready list; ActivateSkills moves it into the active list,
 * rebuilds the gun row and then raises OnActiveSkillsChanged. A shuffle takes the same path with
 * drawn skills in place of chosen ones. Initialize has to run before a draw can find a skill, and
 * Prepare before the row and the projectile events are tied to a squad. The lists hold plain
 * pointers to skills the configuration owns, so it has to outlive their use.
 */
#include "squad/SkillManager.h"

#include "combat/Projectile.h"
#include "combat/ProjectileThrower.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "minigame/ChipCard.h"
#include "runner/MainPlayerController.h"
#include "squad/SkillConfigs.h"
#include "squad/SquadManager.h"
#include "utilities/GenericUtilities.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<SkillBase*>& list, const SkillBase* skill) {
    return std::find(list.begin(), list.end(), skill) != list.end();
}

const char* TierName(SkillTier tier) {
    switch (tier) {
        case SkillTier::None: return "None";
        case SkillTier::Common: return "Common";
        case SkillTier::Rare: return "Rare";
        case SkillTier::Epic: return "Epic";
        case SkillTier::Legendary: return "Legendary";
    }
    return "?";
}

}  // namespace

const std::vector<SkillTier>& SkillManager::SkillTiers() {
    static const std::vector<SkillTier> tiers{SkillTier::None, SkillTier::Common, SkillTier::Rare, SkillTier::Epic,
                                              SkillTier::Legendary};
    return tiers;
}

void SkillManager::Initialize() {
    if (!skillConfigs) engine::Log::Warning("SkillManager has no skill configuration: the run has no skills");
    if (skillConfigs) {
        skillConfigs->Initialize();
        skillConfigs->ApplyRemoteConfig();
        // Empty entries are already left out, so the loops and draws below use the pointers
        // without a null check. Without a configuration this list stays empty and every draw gives
        // null.
        _allSkills = skillConfigs->AllSkills();
        if (_allSkills.empty()) engine::Log::Warning("the skill configuration holds no skill: the run has no skills");
    }
    ChipCard::OnSkillActivateRequested.Subscribe(*this, [this](SkillBase& skill) { ChipCard_OnSkillActivateRequested(skill); });
    ChipCard::OnSkillDeactivateRequested.Subscribe(*this,
                                                   [this](SkillBase& skill) { ChipCard_OnSkillDeactivateRequested(skill); });
    _activeSkills.clear();
    _readyToUseSkills.clear();
    _collectedSkills.clear();
    // The candidates of a draw are a subset of all skills, so this capacity is never outgrown.
    _candidates.reserve(_allSkills.size());
    for (SkillBase* skill : _allSkills) skill->Initialize();
    _isInitialized = true;
}

void SkillManager::Prepare(MainPlayerController& mainPlayerController) {
    // The character is kept even when it has no squad: skills still receive it when switched on or
    // off, but no projectile event is subscribed.
    _activeMainPlayerController.Reset(&mainPlayerController);
    SquadManager* squad = mainPlayerController.squadManager();
    if (!squad) return;
    squad->OnShoot.Subscribe(*this, [this](ProjectileThrower&, Projectile& p) { SquadManager_OnShoot(p); });
    squad->OnProjectileHit.Subscribe(
        *this, [this](ProjectileThrower&, Projectile& p, const engine::RaycastHit& hit) { SquadManager_OnProjectileHit(p, hit); });
    squad->OnProjectileKilled.Subscribe(*this, [this](ProjectileThrower&, Projectile& p) { SquadManager_OnProjectileKilled(p); });
}

void SkillManager::Unload() {
    // Has to come before the lists are cleared, because it walks the active list to switch each
    // skill off.
    DeactivateActiveSkills();
    _readyToUseSkills.clear();
    _activeSkills.clear();
    _collectedSkills.clear();
}

// Falls back to 1 when any link from character to squad to main gun is absent, so chip requests
// and shuffles always have at least that one slot to work with in such a case.
int SkillManager::TotalSlotCount() const {
    const MainPlayerController* player = _activeMainPlayerController.get();
    const SquadManager* squad = player ? player->squadManager() : nullptr;
    const PetGunController* main = squad ? squad->MainPetGunController() : nullptr;
    return main ? main->TotalSlotCount() : 1;
}

void SkillManager::DeactivateActiveSkills() {
    MainPlayerController* player = _activeMainPlayerController.get();
    for (SkillBase* skill : _activeSkills) skill->DeactivateSkill(player);
    _readyToUseSkills.clear();
    _activeSkills.clear();
    // With the active list now empty, this hands the squad a count of 1 and empty muzzle lists.
    // OnActiveSkillsChanged is not raised here; in a shuffle it follows from ActivateSkills.
    ResetAndApplySkills();
}

void SkillManager::OnEnteredMiniGame() { _collectedSkills.clear(); }

void SkillManager::ActivateSkills(bool isFromShuffle) {
    MainPlayerController* player = _activeMainPlayerController.get();
    // ActivateSkill must not change the ready list, since this loop is walking it. Each skill is
    // already in the active list when its own activation runs.
    for (SkillBase* skill : _readyToUseSkills) {
        _activeSkills.push_back(skill);
        skill->ActivateSkill(player);
    }
    _readyToUseSkills.clear();
    // The row is rebuilt once, after all activations, and listeners are told last, so they see the
    // final list and row. The event is raised even if nothing was ready.
    ResetAndApplySkills();
    OnActiveSkillsChanged.Raise(isFromShuffle);
}

void SkillManager::ResetAndApplySkills() {
    int gunCount = 1;
    // The lists are emptied in place rather than replaced, because the guns share these same
    // vectors. Active skills then shape them in activation order, so a later skill works on what
    // the earlier ones left.
    _muzzleAngles->clear();
    _muzzleOffsets->clear();
    for (SkillBase* skill : _activeSkills) skill->MainGunPrepare(gunCount, *_muzzleAngles, *_muzzleOffsets);
    MainPlayerController* player = _activeMainPlayerController.get();
    SquadManager* squad = player ? player->squadManager() : nullptr;
    if (!squad) return;
    squad->SetMainGunCount(gunCount);
    squad->SetMainGunMuzzleData(_muzzleAngles, _muzzleOffsets);
}

// Works on tiers first and on skills second: it notes one tier per slot, raises the lowest, mixes
// them and draws a skill for each. The tiers have to be read before DeactivateActiveSkills empties
// the active list.
void SkillManager::ShuffleSkills(int shuffleLevel) {
    const int slots = TotalSlotCount();
    _skillTierList.clear();
    for (int i = 0; i < slots; ++i) {
        _skillTierList.push_back(static_cast<std::size_t>(i) < _activeSkills.size() ? _activeSkills[static_cast<std::size_t>(i)]->tier
                                                                                     : SkillTier::None);
    }
    std::sort(_skillTierList.begin(), _skillTierList.end());
    // Sorting put the lowest tiers in front. With 4 slots holding a Rare and a Common skill, the
    // list is None, None, Common, Rare; level 0 raises one entry and gives Common, None, Common,
    // Rare, while level 1 raises both empty ones. Legendary stays Legendary.
    const int raised = std::clamp(shuffleLevel + 1, 0, slots);
    for (int i = 0; i < raised; ++i) {
        SkillTier& tier = _skillTierList[static_cast<std::size_t>(i)];
        tier = static_cast<SkillTier>(std::clamp(static_cast<int>(tier) + 1, static_cast<int>(SkillTier::Common),
                                                 static_cast<int>(SkillTier::Legendary)));
    }
    // Without this the skills would be activated in tier order, lowest first, and so take their
    // slots in that order.
    GenericUtilities::Shuffle(_skillTierList);
    _readyToUseSkills.clear();
    DeactivateActiveSkills();
    for (SkillTier tier : _skillTierList) {
        // Only skills drawn in this shuffle are excluded, so a skill that was active a moment ago
        // can come back. A tier with no skill left adds nothing, and the later skills move up a
        // position.
        if (SkillBase* skill = GetRandomSkillWithTier(tier, &_readyToUseSkills)) _readyToUseSkills.push_back(skill);
    }
    ActivateSkills(true);
}

void SkillManager::DeactivateAllSkills() {
    // The character comes from the running game, not from the one Prepare stored, and stays null
    // when there is no game manager or gameplay controller; the skills are then switched off with
    // null.
    MainPlayerController* player = nullptr;
    if (GameManager::HasInstance()) {
        if (GameplayController* gameplay = GameManager::Instance()->gameplayController.get()) {
            player = gameplay->MainPlayerController();
        }
    }
    for (SkillBase* skill : _activeSkills) skill->DeactivateSkill(player);
    _activeSkills.clear();
}

void SkillManager::GiveSkill(SkillBase& skill) {
    if (Contains(_activeSkills, &skill)) return;
    if (!Contains(_readyToUseSkills, &skill)) _readyToUseSkills.push_back(&skill);
    // Activates the whole ready list, so skills already waiting there come into force together
    // with this one.
    ActivateSkills(false);
}

SkillBase* SkillManager::GetRandomSkillWithTier(SkillTier tier, const std::vector<SkillBase*>* excludeList) const {
    _candidates.clear();
    for (SkillBase* skill : _allSkills) {
        if (skill->tier == tier && (!excludeList || !Contains(*excludeList, skill))) _candidates.push_back(skill);
    }
    if (_candidates.empty()) return nullptr;
    // The upper bound is exclusive: with 3 candidates the index is 0, 1 or 2.
    return _candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_candidates.size())))];
}

SkillBase* SkillManager::GetRandomSkillWithTier(SkillTier tier) {
    SkillBase* skill = GetRandomSkillWithTier(tier, &_collectedSkills);
    if (skill) {
        _collectedSkills.push_back(skill);
        return skill;
    }
    // Reached when every skill of the tier is already collected, or none exists. A repeat is not
    // recorded again, so the collected list holds no duplicates.
    skill = GetRandomSkillWithTier(tier, nullptr);
    if (!skill) engine::Log::Warning("no configured skill has the tier {}: the draw gives none", TierName(tier));
    return skill;
}

// Excludes only its own earlier picks; the collected list is neither read nor changed.
std::vector<SkillBase*> SkillManager::GetRandomSkillListWithTiers(const std::vector<SkillTier>& tiers) const {
    std::vector<SkillBase*> result;
    for (SkillTier tier : tiers) {
        if (SkillBase* skill = GetRandomSkillWithTier(tier, &result)) result.push_back(skill);
    }
    return result;
}

void SkillManager::ChipCard_OnSkillActivateRequested(SkillBase& skill) {
    const std::size_t slots = static_cast<std::size_t>(TotalSlotCount());
    // A repeated request, or one made when all slots are taken, is dropped without an event. With
    // 3 slots, the third accepted skill raises false and a fourth request does nothing.
    if (Contains(_readyToUseSkills, &skill) || _readyToUseSkills.size() >= slots) return;
    _readyToUseSkills.push_back(&skill);
    OnReadyToUseSkillCountUpdated.Raise(_readyToUseSkills.size() < slots);
}

void SkillManager::ChipCard_OnSkillDeactivateRequested(SkillBase& skill) {
    const auto found = std::find(_readyToUseSkills.begin(), _readyToUseSkills.end(), &skill);
    if (found == _readyToUseSkills.end()) return;
    // Erasing keeps the order of the remaining skills, which is the order they will be activated
    // in.
    _readyToUseSkills.erase(found);
    OnReadyToUseSkillCountUpdated.Raise(true);
}

void SkillManager::SquadManager_OnShoot(Projectile& projectile) {
    // Skills hear the event in activation order. A handler must not change the active list, as
    // that would invalidate this loop; the same holds for the two methods below.
    for (SkillBase* skill : _activeSkills) skill->ProjectileCreated(projectile);
}

void SkillManager::SquadManager_OnProjectileHit(Projectile& projectile, const engine::RaycastHit& hit) {
    for (SkillBase* skill : _activeSkills) skill->ProjectileHit(projectile, hit);
}

void SkillManager::SquadManager_OnProjectileKilled(Projectile& projectile) {
    for (SkillBase* skill : _activeSkills) skill->ProjectileDestroyed(projectile);
}
