#pragma once
// The skill configuration asset (content/configs/skill_configs.json): the two numbers the gun
// row skills share and the 17 configured skill instances. Each entry names its class and holds
// its authored fields:
//
//     "fireBulletSkill": {"type": "FireBulletSkill", "name": "Fire Bullets", "icon": "flame", "tier": "Rare"}
//
// A class no one registered, or one that is not the entry's kind of skill, is a content error
// naming the file and the entry; a missing entry is a warning, and the run plays without it.
// The skills carry their active state, so one asset serves one game.

#include "engine/reflect/TypeDescriptor.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {
class TypeRegistry;
}

class BleedBulletSkill;
class BulletSizeSkill;
class CriticalBulletSkill;
class DamageSkill;
class ExplosionSkill;
class FireBulletSkill;
class FireRateSkill;
class MultiBulletFormationSkill;
class MultiMainGunSkill;
class MultiMuzzleAngleSkill;
class PiercingBulletSkill;
class RangeSkill;
class RicochetBulletSkill;
class SkillBase;

class SkillConfigs {
public:
    SkillConfigs();
    ~SkillConfigs();
    SkillConfigs(const SkillConfigs&) = delete;
    SkillConfigs& operator=(const SkillConfigs&) = delete;

    // The asset in force, or null before a skill manager made one so.
    static SkillConfigs* Instance();
    // The Instance, or a fresh configuration's defaults in a bare scene (tests, tools).
    static const SkillConfigs& Current();
    void Initialize();
    // Binds the two numbers to remote configuration, whatever the game's automatic switch says.
    void ApplyRemoteConfig();

    // Strict loading; throws engine::ContentError naming the file and the JSON path.
    static std::unique_ptr<SkillConfigs> LoadAuthored(const std::filesystem::path& path,
                                                      const engine::TypeRegistry& registry);

    float MultiMuzzleTotalArcAngle = 20.0f;
    float MultiBulletFormationInterval = 0.1f;
    std::unique_ptr<BulletSizeSkill> bulletSizeSkill;
    std::unique_ptr<FireBulletSkill> fireBulletSkill;
    std::unique_ptr<CriticalBulletSkill> criticalBulletSkill;
    std::unique_ptr<RicochetBulletSkill> ricochetBulletSkill;
    std::unique_ptr<PiercingBulletSkill> piercingBulletSkill;
    std::unique_ptr<ExplosionSkill> explosionSkill;
    std::unique_ptr<BleedBulletSkill> bleedBulletSkill;
    std::unique_ptr<FireRateSkill> fireRateSkill;
    std::unique_ptr<DamageSkill> damageSkill;
    std::unique_ptr<RangeSkill> rangeSkill;
    std::unique_ptr<MultiMainGunSkill> dualGunSkill;
    std::unique_ptr<MultiMainGunSkill> tripleGunSkill;
    std::unique_ptr<MultiMuzzleAngleSkill> doubleFireSkill;
    std::unique_ptr<MultiMuzzleAngleSkill> tripleFireSkill;
    std::unique_ptr<MultiBulletFormationSkill> dualBulletSkill;
    std::unique_ptr<MultiBulletFormationSkill> stackBulletSkill;
    std::unique_ptr<MultiBulletFormationSkill> multiBulletSkill;

    static constexpr std::size_t EntryCount = 17;
    // The key of entry `index` in the order above ("bulletSizeSkill" first).
    static const char* EntryKey(std::size_t index);

    // The configured skills in the order above; empty entries are left out.
    std::vector<SkillBase*> AllSkills() const;
    // The entry of that key ("fireBulletSkill"), or null.
    SkillBase* Find(std::string_view configKey) const;

    // The two numbers; the skill entries are read by LoadAuthored.
    static void Describe(engine::TypeDescriptor<SkillConfigs>& d);
};
