/*
 * Drops a money pile where a hit target has run out of health. The hit handler checks the target's
 * health, takes a pile from the pool and hands it the amount from PileReward.
 */
#include "squad/skills/MoneyBulletSkill.h"

#include "combat/CombatConfigs.h"
#include "combat/Health.h"
#include "combat/IAimable.h"
#include "ending/MoneyPileHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "squad/skills/SkillEffects.h"
#include "utilities/GenericUtilities.h"
#include "utilities/PoolManager.h"
#include "utilities/PoolTagPair.h"

int MoneyBulletSkill::PileReward() {
    const GameConfigs& configs = CombatConfigs::Get();
    // A reward of 10 at a drop rate of 50 gives 10 × 50 / 100 = 5.
    return GenericUtilities::RoundToPositiveInt(static_cast<float>(configs.EnemyEliminationReward) *
                                                configs.MoneyBulletSkillDropRate / 100.0f);
}

void MoneyBulletSkill::OnProjectileHit(Projectile& /*projectile*/, engine::GameObject* hitObj) {
    IAimable* aimable = hitObj ? hitObj->GetComponentInParent<IAimable>() : nullptr;
    const Health* health = aimable ? aimable->GetHealth() : nullptr;
    // A target without Health, or with some left, drops nothing.
    if (!health || health->CurrentHealth() > 0.0f) return;
    PoolManager* pools = SkillEffects::Pools();
    engine::GameObject* pile = pools ? pools->TryGetObjFromPool(PoolTagPair::MoneyPileTag) : nullptr;
    if (!pile) return;
    const engine::GameObject* parent = aimable->GetParentObj();
    // The aimable's parent object gives the position; the struck object stands in when there is
    // none.
    pile->transform().SetPosition(parent ? parent->transform().position() : hitObj->transform().position());
    if (auto* handler = pile->GetComponent<MoneyPileHandler>()) handler->Initialize(PileReward());
}
