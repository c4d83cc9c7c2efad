/*
 * Gives a standing obstacle its health and spin, and turns touches of the character into damage.
 * Health reports back through its events: each update calls OnTakeDamage, and death calls
 * OnBeforeDestroyedMethod, which tells the manager.
 */
#include "combat/ObstacleStatic.h"

#include "combat/CombatConfigs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void ObstacleStatic::Describe(engine::TypeDescriptor<ObstacleStatic>& d) { d.Field("rotator", &ObstacleStatic::rotator); }

std::shared_ptr<Health> ObstacleStatic::InitHealth(float maxHealth) { return std::make_shared<Health>(maxHealth); }

void ObstacleStatic::OnInitialize() {
    _health = InitHealth(static_cast<float>(CombatConfigs::Get().ObstacleHitCount));
    _health->OnHealthUpdated.Subscribe(*this, [this](float) { OnTakeDamage(); });
    _health->OnDie.Subscribe(*this, [this] { OnBeforeDestroyedMethod(); });
    if (ObstacleRotator* spinner = rotator.get()) {
        spinner->StartRotation();
    } else {
        engine::Log::Warning("Obstacle \"{}\" has no rotator; it stays still", gameObject().name());
    }
}

void ObstacleStatic::OnTriggerEnter(engine::Collider& other) {
    // Contacts can arrive before set-up, when there is no health yet.
    if (!_health || !IsMainPlayer(other)) return;
    _health->Damage(1.0f, DamageInfo());
}

void ObstacleStatic::OnDestroy() {
    ObstacleBase::OnDestroy();
    // SharedHealth hands out owning handles, so the health can outlive this obstacle, while its
    // callbacks capture this.
    if (_health) _health->Dispose();
}
