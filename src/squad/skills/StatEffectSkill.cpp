/*
 * Applies a derived skill's percent to the stat it picks, and withdraws it through the same Apply
 * with the flag reversed. If the controller, squad or stats are missing, nothing is changed.
 */
#include "squad/skills/StatEffectSkill.h"

#include "combat/ProjectileThrowerStats.h"
#include "runner/MainPlayerController.h"
#include "squad/SquadManager.h"

void StatEffectSkill::OnActivated(MainPlayerController* mainPlayerController) { Apply(mainPlayerController, true); }

void StatEffectSkill::OnDeactivated(MainPlayerController* mainPlayerController) { Apply(mainPlayerController, false); }

void StatEffectSkill::Apply(MainPlayerController* mainPlayerController, bool isAdditive) {
    SquadManager* squad = mainPlayerController ? mainPlayerController->squadManager() : nullptr;
    ProjectileThrowerStats* stats = squad ? squad->Stats() : nullptr;
    if (stats) StatOf(*stats).RelativelyUpdateFinalPercent(EffectPercent(), isAdditive);
}
