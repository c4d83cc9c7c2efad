/*
 * Draws for a critical at each projectile's creation and remembers the winners by address, so that
 * later hits can show their damage as a number. An entry lives from OnProjectileCreated to
 * OnProjectileDestroyed, or until deactivation clears the list. The damage itself is raised once,
 * through the projectile's multiplier, and does not depend on the list afterwards.
 */
#include "squad/skills/CriticalBulletSkill.h"

#include "combat/CombatConfigs.h"
#include "combat/Projectile.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "ui/FadingNotificationCreator.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr std::size_t ExpectedCriticalsInFlight = 256;

}  // namespace

void CriticalBulletSkill::OnActivated(MainPlayerController* /*mainPlayerController*/) {
    const GameConfigs& configs = CombatConfigs::Get();
    _hitCriticalFactor = configs.BulletCriticalSkillFactor;
    _hitCriticalMultiplier = configs.BulletCriticalSkillDamageMultiplier;
    // Reserved up front so that the list does not reallocate during play until more than this many
    // criticals are in flight.
    _criticalProjectiles.reserve(ExpectedCriticalsInFlight);
    _numberText.reserve(64);
}

void CriticalBulletSkill::OnDeactivated(MainPlayerController* /*mainPlayerController*/) {
    // Bullets in flight stay critical; their numbers are no longer shown.
    _criticalProjectiles.clear();
}

bool CriticalBulletSkill::IsCritical(const Projectile& projectile) const {
    return std::find(_criticalProjectiles.begin(), _criticalProjectiles.end(), &projectile) != _criticalProjectiles.end();
}

void CriticalBulletSkill::OnProjectileCreated(Projectile& projectile) {
    // With a factor of 15, a draw of 15.0 is critical and one of 15.1 is not.
    _hitCritical = engine::Random::Range(0.0f, 100.0f) <= _hitCriticalFactor;
    if (!_hitCritical) return;
    projectile.SetDamageMultiplier(_hitCriticalMultiplier);
    _criticalProjectiles.push_back(&projectile);
}

void CriticalBulletSkill::OnProjectileHit(Projectile& projectile, engine::GameObject* hitObj) {
    if (hitObj && IsCritical(projectile)) ShowCriticalNumber(projectile);
}

void CriticalBulletSkill::OnProjectileDestroyed(Projectile& projectile) {
    // The address must leave the list with its projectile: a later projectile at the same address
    // would otherwise count as critical. The order of the list carries no meaning, so the last
    // entry fills the gap and nothing is shifted.
    const auto found = std::find(_criticalProjectiles.begin(), _criticalProjectiles.end(), &projectile);
    if (found == _criticalProjectiles.end()) return;
    *found = _criticalProjectiles.back();
    _criticalProjectiles.pop_back();
}

void CriticalBulletSkill::ShowCriticalNumber(const Projectile& projectile) {
    if (!FadingNotificationCreator::HasInstance()) return;
    // Clearing keeps the string's capacity, so the text is rebuilt in the same buffer for each
    // number.
    _numberText.clear();
    fmt::format_to(std::back_inserter(_numberText), "<size=130%><color={}>{}!</color></size>", CriticalTextColor,
                   static_cast<int>(projectile.RoundedDamage()));
    // Not forced: a storm of criticals shows at the notifications' own pace.
    FadingNotificationCreator::Instance()->ShowNotification(_numberText, projectile.transform().position(),
                                                            glm::vec3(0.0f, 1.0f, 0.0f),
                                                            FadingNotificationCreator::CreationSpace::World, false);
}
