#pragma once
// The skills of the run: which are active, which chips become which skill, and the ready-card
// count the mini game shows. Until the skill catalogue exists the run has no skills: every
// query answers empty and the operations change nothing, so the level loop runs without them.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "squad/SkillBase.h"
#include "squad/SkillTier.h"

#include <vector>

class MainPlayerController;

class SkillManager : public engine::Component {
public:
    void Initialize() {}
    void Prepare(MainPlayerController& /*player*/) {}
    void Unload() {}
    void ShuffleSkills(int /*shuffleLevel*/) {}
    SkillBase* GetRandomSkillWithTier(SkillTier /*tier*/) { return nullptr; }
    const std::vector<SkillBase*>& ActiveSkills() const { return _activeSkills; }
    void DeactivateActiveSkills() {}
    void OnEnteredMiniGame() {}
    void ActivateSkills(bool /*isFromShuffle*/) {}

    // (canActivateNewCard)
    engine::Event<bool> OnReadyToUseSkillCountUpdated;

private:
    std::vector<SkillBase*> _activeSkills;
};
