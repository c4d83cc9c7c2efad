/*
 * Runs a breakable block from its first hit to its destruction. A bullet calls TakeProjectileHit,
 * which only lowers the health; the health's events then lead back here to refresh the label and
 * punch the visual, or to pay out and remove the block. OnInitialize makes those connections, so
 * it has to run before hits can have any effect.
 */
#include "combat/RoadBreakableObstacle.h"

#include "combat/CombatConfigs.h"
#include "combat/ObstacleReward.h"
#include "combat/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"
#include "utilities/AudioManager.h"
#include "utilities/GenericUtilities.h"

#include <string>

void RoadBreakableObstacle::Describe(engine::TypeDescriptor<RoadBreakableObstacle>& d) {
    d.Base<ObstacleStatic>();
    d.Field("breakableRenderer", &RoadBreakableObstacle::breakableRenderer);
    d.Field("destroyParticle", &RoadBreakableObstacle::destroyParticle);
    d.Field("aimPoint", &RoadBreakableObstacle::aimPoint);
    d.Field("healthText", &RoadBreakableObstacle::healthText);
    d.Field("maxHealth", &RoadBreakableObstacle::maxHealth).Range(1, 1000000);
    d.Field("fadingNotificationPoint", &RoadBreakableObstacle::fadingNotificationPoint);
}

engine::Transform* RoadBreakableObstacle::GetAimPoint() const {
    engine::GameObject* point = aimPoint.get();
    return point ? &point->transform() : nullptr;
}

void RoadBreakableObstacle::SetAimPoint(engine::Transform* point) {
    aimPoint.Reset(point ? &point->gameObject() : nullptr);
}

// The effector exists only from OnInitialize on; a status set earlier is dropped, not remembered.
void RoadBreakableObstacle::SetBurningStatus(bool isActive) {
    if (_continuesEffector) _continuesEffector->SetBurningStatus(isActive);
}

void RoadBreakableObstacle::SetBleedingStatus(bool isActive) {
    if (_continuesEffector) _continuesEffector->SetBleedingStatus(isActive);
}

void RoadBreakableObstacle::OnInitialize() {
    _health = InitHealth(static_cast<float>(maxHealth));
    if (engine::MeshRenderer* visual = breakableRenderer.get()) {
        // Taken before any punch has touched the scale, so it is the resting size that each
        // finished punch restores.
        _brekableRendererDefaultScale = visual->transform().localScale();
    }
    _health->OnDie.Subscribe(*this, [this] { KillObject(); });
    _health->OnHealthUpdated.Subscribe(*this, [this](float) { OnTakeDamage(); });
    _moneyReward = CombatConfigs::Get().RoadBreakableObstacleMoneyReward;
    _continuesEffector = std::make_unique<ContinuesEffector>();
    _isAlive = true;
    UpdateHealthText();
}

void RoadBreakableObstacle::OnTakeDamage() {
    GiveVisualFeedback();
    UpdateHealthText();
}

void RoadBreakableObstacle::UpdateHealthText() {
    engine::WorldText* label = healthText.get();
    if (!label || !_health) return;
    // Health 2.5 shows as 2 and 3.5 as 4.
    label->text = std::to_string(GenericUtilities::RoundHalfToEven(_health->CurrentHealth()));
}

void RoadBreakableObstacle::GiveVisualFeedback() {
    engine::MeshRenderer* visual = breakableRenderer.get();
    if (!visual) return;
    // Punches carry the block's InstanceID as their id, so a quick second hit ends the running
    // punch first instead of stacking another on a stretched visual.
    engine::Tweens::Kill(InstanceID(), true);
    engine::Transform& body = visual->transform();
    engine::Tweens::PunchScale(body, glm::vec3(0.0f, 0.075f, 0.0f), 0.4f, 10, 1.0f)
        .SetLink(visual->gameObject())
        .SetId(InstanceID())
        .OnComplete([this] {
            // Looks the renderer up again because it may be gone by the time the punch ends.
            if (engine::MeshRenderer* v = breakableRenderer.get()) v->transform().SetLocalScale(_brekableRendererDefaultScale);
        });
}

// The reward is paid while the block's transform can still give the world positions, and the
// destruction comes last.
void RoadBreakableObstacle::KillObject() {
    _isAlive = false;
    ObstacleReward::Pay(_moneyReward, transform().position(), transform().TransformPoint(fadingNotificationPoint));
    AudioManager::PlaySound(SoundID::Break, false);
    if (engine::ParticleSystem* burst = destroyParticle.get()) {
        // Detached with its world placement kept, since a child would be destroyed along with the
        // block before the burst could play.
        burst->transform().SetParent(nullptr, true);
        burst->stopAction = engine::ParticleSystem::StopAction::Destroy;
        burst->Play();
    }
    scene().Destroy(gameObject());
}

// A bullet of value 2.5 takes 2 health, so a block at 10 then shows 8. Without health no damage is
// dealt, yet the outcome returned is the same.
ProjectileHitOutcome RoadBreakableObstacle::TakeProjectileHit(Projectile& projectile, const engine::RaycastHit& /*hit*/) {
    if (Health* health = GetHealth()) health->Damage(projectile.RoundedDamage(), DamageInfo());
    return {true, false};
}
