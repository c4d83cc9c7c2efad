#pragma once
// The skills of the run. It knows every configured skill and keeps three lists for the level
// being played: the skills made ready by the mini game's cards (waiting for the mini game to
// end), the active skills (in force on the road: they hear every shot, hit and end of every
// gun of the row, and shape the row), and the skills handed out since the last mini game was
// entered (so chips of one tier repeat a skill only once every skill of that tier appeared).
// After every change of the active skills it rebuilds the row: the gun count and the muzzle
// lists come from the active skills in order. A shuffle gate rerolls the active skills.
//
// Random draws use the game's seeded random source, so headless runs repeat exactly.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "squad/SkillBase.h"
#include "squad/SkillTier.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

class MainPlayerController;
class Projectile;
class ProjectileThrower;
class SkillConfigs;

class SkillManager : public engine::Component {
public:
    // Handed over with the scene: the configuration asset, whose skills live for the run.
    SkillConfigs* skillConfigs = nullptr;

    // Once, at start-up: the asset becomes the shared one (with its remote values) and every
    // skill is initialised; the card requests of the mini game are heard from here on.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    // Each level: the skills follow this character's squad.
    void Prepare(MainPlayerController& mainPlayerController);
    // The level goes: every skill off, every list empty.
    void Unload();

    // Every active skill off, the ready list emptied, the row back to one gun.
    void DeactivateActiveSkills();
    // A mini game starts a new round of chips.
    void OnEnteredMiniGame();
    // The ready skills become active, in order; the row is rebuilt; OnActiveSkillsChanged.
    void ActivateSkills(bool isFromShuffle);
    // The row from the active skills: the count starts at 1 and the muzzle lists empty, each
    // active skill shapes them in turn, then the squad takes them.
    void ResetAndApplySkills();
    // Rerolls the active skills at a shuffle gate of this level (0, or 1 for a levelled-up
    // gate): every filled slot gets a new skill of its tier, except that the lowest
    // shuffleLevel + 1 slots go up a tier first (an empty one among them gets a Common skill).
    void ShuffleSkills(int shuffleLevel);
    // Every active skill off and the active list emptied; the ready list and the row stay.
    void DeactivateAllSkills();
    // Testers' shortcut: the skill becomes active at once (nothing when it already is).
    void GiveSkill(SkillBase& skill);

    // A chip's skill: a skill of the tier not handed out since the last mini game, recorded as
    // handed out; once all were, any of the tier. None (logged) when no skill has the tier.
    SkillBase* GetRandomSkillWithTier(SkillTier tier);
    // Uniform among the skills of the tier not in the list (no exclusion when null); none when
    // there is no such skill.
    SkillBase* GetRandomSkillWithTier(SkillTier tier, const std::vector<SkillBase*>* excludeList) const;
    // One skill per tier, never the same twice; a tier without a skill left adds nothing.
    std::vector<SkillBase*> GetRandomSkillListWithTiers(const std::vector<SkillTier>& tiers) const;

    void ChipCard_OnSkillActivateRequested(SkillBase& skill);
    void ChipCard_OnSkillDeactivateRequested(SkillBase& skill);

    const std::vector<SkillBase*>& AllSkills() const { return _allSkills; }
    const std::vector<SkillBase*>& ActiveSkills() const { return _activeSkills; }
    const std::vector<SkillBase*>& ReadyToUseSkills() const { return _readyToUseSkills; }
    const std::vector<SkillBase*>& CollectedSkills() const { return _collectedSkills; }
    MainPlayerController* ActiveMainPlayerController() const { return _activeMainPlayerController.get(); }
    // The chip slots of the prepared character's main gun; 1 before any is prepared.
    int TotalSlotCount() const;
    // None, Common, Rare, Epic, Legendary.
    static const std::vector<SkillTier>& SkillTiers();

    // (another card may still be activated)
    engine::Event<bool> OnReadyToUseSkillCountUpdated;
    // (isFromShuffle)
    engine::Event<bool> OnActiveSkillsChanged;

private:
    void SquadManager_OnShoot(Projectile& projectile);
    void SquadManager_OnProjectileHit(Projectile& projectile, const engine::RaycastHit& hit);
    void SquadManager_OnProjectileKilled(Projectile& projectile);

    bool _isInitialized = false;
    std::vector<SkillBase*> _allSkills;
    std::vector<SkillBase*> _activeSkills;
    std::vector<SkillBase*> _readyToUseSkills;
    std::vector<SkillBase*> _collectedSkills;
    engine::Ref<MainPlayerController> _activeMainPlayerController;
    // Shared with every gun of the row, which reads them on every volley.
    std::shared_ptr<std::vector<float>> _muzzleAngles = std::make_shared<std::vector<float>>();
    std::shared_ptr<std::vector<glm::vec3>> _muzzleOffsets = std::make_shared<std::vector<glm::vec3>>();
    std::vector<SkillTier> _skillTierList;
    // Scratch list of the draws, kept so a draw allocates nothing.
    mutable std::vector<SkillBase*> _candidates;
};
