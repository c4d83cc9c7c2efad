/*
 * Finds the pool manager through the game manager and plays or stops an object's particle system.
 * A null object, or one without a particle system, is passed over, so callers can hand on a
 * reference that has gone empty.
 */
#include "squad/skills/SkillEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameManager.h"
#include "utilities/PoolManager.h"

PoolManager* SkillEffects::Pools() {
    return GameManager::HasInstance() ? GameManager::Instance()->poolManager.get() : nullptr;
}

void SkillEffects::PlayParticle(engine::GameObject* particle) {
    if (auto* system = particle ? particle->GetComponent<engine::ParticleSystem>() : nullptr) system->Play();
}

void SkillEffects::StopParticle(engine::GameObject* particle) {
    if (auto* system = particle ? particle->GetComponent<engine::ParticleSystem>() : nullptr) system->Stop();
}
