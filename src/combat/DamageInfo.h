#pragma once
// The record that travels with a damage and that a Health remembers, so reactions to a death
// can ask who dealt the last blow. Most damage sources pass the empty record. The objects are
// weak handles: a record outliving its attacker or target reports them as gone.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <functional>
#include <string>

class DamageInfo {
public:
    DamageInfo() = default;
    DamageInfo(engine::GameObject* attacker, engine::GameObject* target, int damage);

    // nullptr when unset or destroyed.
    engine::GameObject* Attacker() const { return _attacker.get(); }
    engine::GameObject* Target() const { return _target.get(); }
    int Damage() const { return _damage; }

    bool operator==(const DamageInfo& other) const;

    // "DAMAGE_INFO ==> Attacker : {name}, Target : {name}, Damage : {n}"; a missing object
    // shows as an empty name.
    std::string ToString() const;

private:
    engine::Ref<engine::GameObject> _attacker;
    engine::Ref<engine::GameObject> _target;
    int _damage = 0;
};

template <>
struct std::hash<DamageInfo> {
    std::size_t operator()(const DamageInfo& info) const noexcept;
};
