/*
 * Pays out a money stack once, when something on the main player's layer touches it while it is
 * active. Initialize stores the amount and SetActiveState opens the gate. OnTriggerEnter checks
 * that gate and hands over to Collect, which closes it, spawns the burst, credits the wallet and
 * destroys the stack. A missing template, game manager, wallet or notification creator drops only
 * its own effect, and the stack still goes.
 */
#include "ending/PreEndingRoadCollectable.h"

#include "economy/IncomeData.h"
#include "economy/PlayerWallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameContent.h"
#include "game/GameManager.h"
#include "game/TagsAndLayers.h"
#include "ui/FadingNotificationCreator.h"
#include "utilities/AudioManager.h"

void PreEndingRoadCollectable::Describe(engine::TypeDescriptor<PreEndingRoadCollectable>& d) {
    d.Field("moneyBlastParticleTemplate", &PreEndingRoadCollectable::moneyBlastParticleTemplate).TemplateName();
    d.Field("fadingNotificationSpawnPoint", &PreEndingRoadCollectable::fadingNotificationSpawnPoint);
}

// Leaves the stack inactive: a touch pays only after a separate SetActiveState(true).
void PreEndingRoadCollectable::Initialize(float moneyReward) {
    _moneyReward = moneyReward;
    _isInitialized = true;
}

void PreEndingRoadCollectable::SetActiveState(bool activeState) {
    if (_isActive != activeState) _isActive = activeState;
}

void PreEndingRoadCollectable::OnTriggerEnter(engine::Collider& other) {
    // Touched before its block broke it is still hidden inside: nothing to take.
    if (!_isActive || other.gameObject().layer() != TagsAndLayers::MainPlayerLayerIndex()) return;
    Collect();
}

void PreEndingRoadCollectable::Collect() {
    // Once: a second contact in the same step finds the stack already taken.
    _isActive = false;
    const glm::vec3 position = transform().position();
    if (const GameContent* content = GameContent::Active(); content && !moneyBlastParticleTemplate.empty()) {
        if (engine::GameObject* blast = content->Templates().Instantiate(moneyBlastParticleTemplate, scene())) {
            blast->transform().SetPositionAndRotation(position + glm::vec3(0.0f, 1.0f, 0.0f), glm::quat(1, 0, 0, 0));
            if (auto* particles = blast->GetComponent<engine::ParticleSystem>()) {
                // The burst is an object of its own in the scene, so it outlives the stack
                // destroyed below and removes itself once it stops.
                particles->stopAction = engine::ParticleSystem::StopAction::Destroy;
                particles->Play();
            }
        }
    }
    if (GameManager::HasInstance()) {
        if (PlayerWallet* wallet = GameManager::Instance()->MainWallet()) {
            // The wallet and the floating text take the same income, so both work from one amount.
            const IncomeData income(MoneyRewardSourceID, _moneyReward, true);
            wallet->AddCurrencyWithSimpleAnim(income, position);
            if (FadingNotificationCreator::HasInstance()) {
                // In whole coins, like every other money text and the counter.
                FadingNotificationCreator::Instance()->ShowNotification(
                    wallet->CreateIncomeTextWithIcon(income, IconPlacement::After),
                    transform().TransformPoint(fadingNotificationSpawnPoint), glm::vec3(0.0f, 1.0f, 0.0f),
                    FadingNotificationCreator::CreationSpace::World, true);
            }
        }
    }
    // The sound call after this is static and uses no member of the stack being destroyed.
    scene().Destroy(gameObject());
    AudioManager::PlaySound(SoundID::HitMoneyStack, false);
}
