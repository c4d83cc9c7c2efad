/*
 * Compares, prints and hashes damage records, reading both objects through their weak handles each
 * time, so a destroyed attacker or target counts as null.
 */
#include "combat/DamageInfo.h"

#include <fmt/format.h>

namespace {
std::string NameOf(const engine::GameObject* object) { return object ? object->name() : std::string(); }
}  // namespace

DamageInfo::DamageInfo(engine::GameObject* attacker, engine::GameObject* target, int damage)
    : _attacker(attacker), _target(target), _damage(damage) {}

bool DamageInfo::operator==(const DamageInfo& other) const {
    return Attacker() == other.Attacker() && Target() == other.Target() && _damage == other._damage;
}

std::string DamageInfo::ToString() const {
    return fmt::format("DAMAGE_INFO ==> Attacker : {}, Target : {}, Damage : {}", NameOf(Attacker()),
                       NameOf(Target()), _damage);
}

// Uses the same three values as operator==, so equal records hash alike. The result changes once a
// referenced object is destroyed, so a record must not stay a hash key beyond that.
std::size_t std::hash<DamageInfo>::operator()(const DamageInfo& info) const noexcept {
    std::size_t seed = std::hash<const void*>{}(info.Attacker());
    auto combine = [&seed](std::size_t h) { seed ^= h + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); };
    combine(std::hash<const void*>{}(info.Target()));
    combine(std::hash<int>{}(info.Damage()));
    return seed;
}
