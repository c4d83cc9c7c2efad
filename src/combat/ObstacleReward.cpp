/*
 * Pays a reward into the main wallet and then shows it as floating text, giving up quietly at the
 * first piece that is absent.
 */
#include "combat/ObstacleReward.h"

#include "economy/CurrencyAnimation.h"
#include "economy/IconPlacement.h"
#include "economy/PlayerWallet.h"
#include "game/GameManager.h"
#include "ui/FadingNotificationCreator.h"

void ObstacleReward::Pay(int reward, const glm::vec3& worldPosition, const glm::vec3& notificationPosition) {
    if (!GameManager::HasInstance()) return;
    PlayerWallet* wallet = GameManager::Instance()->MainWallet();
    if (!wallet) return;
    // A reward of 10 with a multiplier of 1.5 passes 15 to the wallet.
    wallet->ChangeCurrencyInternalWorld(wallet->IncomeMultiplier() * static_cast<float>(reward), "",
                                        CurrencyAnimation::Text, worldPosition);
    // Checked after paying, so a scene without notifications still pays.
    if (!FadingNotificationCreator::HasInstance()) return;
    FadingNotificationCreator::Instance()->ShowNotification(
        wallet->CreateTextWithIcon(reward, true, IconPlacement::After, true), notificationPosition,
        glm::vec3(0.0f, 1.0f, 0.0f), FadingNotificationCreator::CreationSpace::World, true);
}
