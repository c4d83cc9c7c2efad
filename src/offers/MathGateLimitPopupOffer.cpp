/*
 * Asks for the gate-limit popup when a prepared level is on the configured schedule. A claim then
 * raises the player's limit. Both steps are hooks called by PopupOfferBase, which holds the
 * schedule rules and the saved claim level.
 */
#include "offers/MathGateLimitPopupOffer.h"

#include "game/GameConfigs.h"
#include "game/GameplayController.h"
#include "game/LevelManager.h"

bool MathGateLimitPopupOffer::CheckIfOfferMissed() {
    const GameConfigs* configs = GameConfigs::Instance();
    // CanBeMissed is false for this offer, so the base check answers false before it reads the
    // list.
    return configs && LevelBasedOfferMissCheck(configs->MathGateLimitPopupShownReadableLevelIndexes,
                                               LevelManager::ReadableLinearLevelIndex());
}

void MathGateLimitPopupOffer::OnLevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex) {
    const GameConfigs* configs = GameConfigs::Instance();
    // Once retired its panel stops preparing, so it must not come back with stale texts.
    if (!configs || !IsOfferValid()) return;
    if (!configs->EnableMathGateLimitPopup) {
        SetValidState(false);
        return;
    }
    if (CheckShouldBeShownBasedOnLeveIndex(sessionReadableLevelIndex, lifetimeReadableLevelIndex,
                                           configs->MathGateLimitPopupShownReadableLevelIndexes,
                                           configs->MathGateLimitPopupCanShownAtSessionStart)) {
        RequestPopupShow();
    }
}

void MathGateLimitPopupOffer::OnOfferClosed(bool isClaimed) {
    if (!isClaimed) return;
    // The leading :: is needed because the base class's accessor of the same name hides the class.
    if (::GameplayController* gameplay = GameplayController()) gameplay->IncreaseMathGateLimitIndex();
}
