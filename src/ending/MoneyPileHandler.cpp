/*
 * Pays out a money pile when the player's collider enters its trigger, shows a pooled burst in its
 * place and returns the pile to its pool.
 */
#include "ending/MoneyPileHandler.h"

#include "economy/IncomeData.h"
#include "economy/PlayerWallet.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameManager.h"
#include "runner/MainPlayerController.h"
#include "utilities/PoolManager.h"
#include "utilities/PoolTagPair.h"

void MoneyPileHandler::OnTriggerEnter(engine::Collider& other) {
    // The collider may sit on a child of the player, so the controller is looked for up the
    // hierarchy.
    if (!other.gameObject().GetComponentInParent<MainPlayerController>() || !GameManager::HasInstance()) return;
    GameManager* game = GameManager::Instance();
    PoolManager* pools = game->poolManager.get();
    engine::GameObject* burst = pools ? pools->TryGetObjFromPoolWithTimer(PoolTagPair::MoneyParticleTag, BurstSeconds) : nullptr;
    if (!burst) return;
    burst->transform().SetPosition(transform().position());
    if (auto* particles = burst->GetComponent<engine::ParticleSystem>()) particles->Play();
    if (PlayerWallet* wallet = game->MainWallet()) wallet->AddCurrency(IncomeData("", static_cast<float>(RewardAmount), true));
    // Comes last because it gives this component's own object back, and its position and reward
    // are read above. `pools` cannot be null here: a burst exists only if it was found.
    pools->ReleaseToPool(PoolTagPair::MoneyPileTag, gameObject());
}
