/*
 * Drives a road block that projectiles wear down until it breaks and uncovers its money stack. A
 * projectile hit goes to the health object, whose events come back through the subscriptions made
 * in Initialize: an update refreshes the label and punches the visual, and death leads to Kill.
 * Kill releases the stack and the particle burst from the block before destroying it. Initialize
 * has to run first, as it creates the health and records the scale and height that the visual
 * effects rely on.
 */
#include "ending/PreEndingRoadBreakable.h"

#include "combat/Projectile.h"
#include "ending/PreEndingRoadCollectable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"
#include "utilities/AudioManager.h"
#include "utilities/GenericUtilities.h"

#include <algorithm>

namespace {

// The gap the trigger box adds across the block, so a runner cannot slip between two blocks.
constexpr float TriggerWidthMargin = 0.3f;
constexpr float StackGrowDuration = 0.5f;

}  // namespace

void PreEndingRoadBreakable::Describe(engine::TypeDescriptor<PreEndingRoadBreakable>& d) {
    d.Field("healthText", &PreEndingRoadBreakable::healthText);
    d.Field("destroyParticle", &PreEndingRoadBreakable::destroyParticle);
    d.Field("finishRoadCollectable", &PreEndingRoadBreakable::finishRoadCollectable);
    d.Field("breakableRenderer", &PreEndingRoadBreakable::breakableRenderer);
    d.Field("aimPoint", &PreEndingRoadBreakable::aimPoint);
    d.Field("objectWidth", &PreEndingRoadBreakable::objectWidth).Range(0.01, 100);
    d.Field("objectLength", &PreEndingRoadBreakable::objectLength).Range(0.01, 100);
    d.Field("objectHeight", &PreEndingRoadBreakable::objectHeight).Range(0.01, 100);
    d.Field("shallowColor", &PreEndingRoadBreakable::shallowColor);
    d.Field("deepColor", &PreEndingRoadBreakable::deepColor);
}

// The instance ID makes the key differ between blocks, so ending tweens by it leaves the
// neighbours' tweens running.
std::string PreEndingRoadBreakable::TweenId() const { return std::to_string(gameObject().InstanceID()) + TweenerIdKey; }

void PreEndingRoadBreakable::Initialize(int health, float moneyReward) {
    _isAlive = true;
    _health = std::make_shared<Health>(static_cast<float>(health));
    _health->OnHealthUpdated.Subscribe(*this, [this](float value) { TakeDamage(value); });
    _health->OnDie.Subscribe(*this, [this] { Health_OnDie(); });
    if (engine::MeshRenderer* visual = breakableRenderer.get()) {
        // Taken while the visual is at rest; each punch returns to this scale when it completes.
        _brekableRendererDefaultScale = visual->transform().localScale();
        _rendererHeight = visual->bounds().size().y;
    }
    _continuesEffector = std::make_unique<ContinuesEffector>();
    _moneyReward = moneyReward;
    TryCreateBoxTrigger();
    UpdateHealthText();
    if (PreEndingRoadCollectable* stack = finishRoadCollectable.get()) {
        stack->Initialize(moneyReward);
        // The stack stays inactive and at zero scale until Kill, which grows it to full size.
        stack->SetActiveState(false);
        stack->transform().SetLocalScale(glm::vec3(0.0f));
    }
    _isInitialized = true;
}

void PreEndingRoadBreakable::ApplyDepthTint(float depthFraction) {
    if (engine::MeshRenderer* visual = breakableRenderer.get()) {
        // 0 gives the shallow colour, 1 the deep one and 0.25 a quarter of the way between; values
        // outside that range are clamped to the nearer end.
        visual->SetColorOverride(engine::Color::Lerp(shallowColor, deepColor, std::clamp(depthFraction, 0.0f, 1.0f)));
    }
}

void PreEndingRoadBreakable::TryCreateBoxTrigger() {
    // An authored box is kept as it is, and a second Initialize does not add another.
    if (GetComponent<engine::BoxCollider>()) return;
    auto& box = gameObject().AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    // Raised by half the height so that the box stands on the block's origin: a height of 2 puts
    // the centre at 1 and spans 0 to 2. A width of 2 becomes 2.3, which is 0.15 more on each side.
    box.SetCenter({0.0f, objectHeight * 0.5f, 0.0f});
    box.SetSize({objectWidth + TriggerWidthMargin, objectHeight, objectLength});
}

void PreEndingRoadBreakable::UpdateHealthText() {
    engine::WorldText* label = healthText.get();
    if (!label || !_health) return;
    // Rounding affects the label alone; the health keeps its fraction.
    label->text = std::to_string(GenericUtilities::RoundHalfToEven(_health->CurrentHealth()));
}

void PreEndingRoadBreakable::TakeDamage(float /*value*/) {
    // Once the block is dead, further health updates change neither label nor visual and make no
    // sound.
    if (!_isAlive) return;
    UpdateHealthText();
    GiveVisualFeedback();
    AudioManager::PlaySound(SoundID::ProjectileHit, false);
}

void PreEndingRoadBreakable::GiveVisualFeedback() {
    engine::MeshRenderer* visual = breakableRenderer.get();
    if (!visual) return;
    const std::string id = TweenId();
    // The previous punch is ended first, so rapid hits do not stack on an already stretched
    // visual.
    engine::Tweens::Kill(id, true);
    engine::Tweens::PunchScale(visual->transform(), glm::vec3(0.0f, 0.075f, 0.0f), 0.4f, 10, 1.0f)
        .SetLink(visual->gameObject())
        .SetId(id)
        .OnComplete([ref = breakableRenderer, scale = _brekableRendererDefaultScale] {
            if (engine::MeshRenderer* v = ref.get()) v->transform().SetLocalScale(scale);
        });
}

void PreEndingRoadBreakable::UpdateVisualHeightToMatchHealth() {
    engine::MeshRenderer* visual = breakableRenderer.get();
    if (!visual || !_health) return;
    const std::string id = TweenId();
    engine::Tweens::Kill(id, false);
    // The lower bound on the maximum avoids dividing by zero.
    const float t = std::clamp(_health->CurrentHealth() / std::max(_health->MaxHealth(), 1e-6f), 0.0f, 1.0f);
    // Sinks the visual by the share of health lost: with a height of 2, full health gives a local
    // y of 0, half health -1 and none -2. It shares its tween id with the punch, so starting
    // either one ends the other.
    engine::Tweens::LocalMoveAxis(visual->transform(), engine::Tweens::Axis::Y, _rendererHeight * t - _rendererHeight, 0.15f)
        .SetId(id)
        .SetLink(visual->gameObject())
        .OnComplete([ref = engine::Ref<PreEndingRoadBreakable>(this)] {
            if (PreEndingRoadBreakable* self = ref.get(); self && !self->_isAlive) self->Kill();
        });
}

void PreEndingRoadBreakable::Health_OnDie() {
    // Cleared before Kill, so a health update arriving during the break is ignored by TakeDamage.
    _isAlive = false;
    Kill();
}

void PreEndingRoadBreakable::Kill() {
    // Kill can be reached from the death event and from the end of the sinking tween; a block
    // already being destroyed is not broken twice, with a second sound and burst.
    if (gameObject().IsDestroying()) return;
    if (_health) {
        _health->OnHealthUpdated.Unsubscribe(*this);
        _health->OnDie.Unsubscribe(*this);
    }
    if (PreEndingRoadCollectable* stack = finishRoadCollectable.get()) {
        // This tween is linked to the stack and does not carry the block's id, so ending the
        // block's tweens below leaves the stack growing.
        engine::Tweens::Scale(stack->transform(), 1.0f, StackGrowDuration)
            .SetEase(engine::Ease::OutBack)
            .SetLink(stack->gameObject());
        stack->SetActiveState(true);
        // Moved up to the block's parent, so the stack is no longer under the object about to be
        // destroyed.
        stack->transform().SetParent(transform().parent(), true);
    }
    if (engine::ParticleSystem* burst = destroyParticle.get()) {
        // Detached for the same reason; with no parent left to remove it, the burst is set to
        // destroy itself when it stops.
        burst->transform().SetParent(nullptr, true);
        burst->stopAction = engine::ParticleSystem::StopAction::Destroy;
        burst->Play();
    }
    AudioManager::PlaySound(SoundID::Break, false);
    engine::Tweens::Kill(TweenId(), false);
    scene().Destroy(gameObject());
}

engine::Transform* PreEndingRoadBreakable::GetAimPoint() const {
    engine::GameObject* point = aimPoint.get();
    return point ? &point->transform() : nullptr;
}

// A null point clears the aim point, and GetAimPoint then returns null.
void PreEndingRoadBreakable::SetAimPoint(engine::Transform* point) { aimPoint.Reset(point ? &point->gameObject() : nullptr); }

void PreEndingRoadBreakable::SetBurningStatus(bool isActive) {
    // The effector is created in Initialize, so a status set before that is ignored; the same goes
    // for bleeding.
    if (_continuesEffector) _continuesEffector->SetBurningStatus(isActive);
}

void PreEndingRoadBreakable::SetBleedingStatus(bool isActive) {
    if (_continuesEffector) _continuesEffector->SetBleedingStatus(isActive);
}

ProjectileHitOutcome PreEndingRoadBreakable::TakeProjectileHit(Projectile& projectile, const engine::RaycastHit& /*hit*/) {
    // The hit reaches TakeDamage and Health_OnDie through the health events, so neither is called
    // from here. The returned outcome is the same whether or not the hit breaks the block.
    if (_health) _health->Damage(projectile.RoundedDamage(), DamageInfo());
    return {true, false};
}

void PreEndingRoadBreakable::OnDestroy() {
    // Covers a block destroyed without being broken, for which Kill never unsubscribed. The health
    // is held by a shared pointer and may outlive the block, so its callbacks must not keep
    // pointing here.
    if (!_health) return;
    _health->OnHealthUpdated.Unsubscribe(*this);
    _health->OnDie.Unsubscribe(*this);
}
