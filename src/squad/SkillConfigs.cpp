/*
 * Loads the skill catalogue from JSON and gives access to it by key, by index or as a list. The
 * Slots table ties each JSON key to a member of SkillConfigs, and loading, listing and lookup all
 * walk it instead of naming the members. LoadAuthored builds each skill through the type registry,
 * then reads the remaining keys as plain settings. A loaded object becomes the one Current returns
 * only after its Initialize has been called.
 */
#include "squad/SkillConfigs.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"
#include "engine/content/JsonReader.h"
#include "engine/content/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/reflect/TypeRegistry.h"
#include "squad/skills/BleedBulletSkill.h"
#include "squad/skills/BulletSizeSkill.h"
#include "squad/skills/CriticalBulletSkill.h"
#include "squad/skills/DamageSkill.h"
#include "squad/skills/ExplosionSkill.h"
#include "squad/skills/FireBulletSkill.h"
#include "squad/skills/FireRateSkill.h"
#include "squad/skills/MultiBulletFormationSkill.h"
#include "squad/skills/MultiMainGunSkill.h"
#include "squad/skills/MultiMuzzleAngleSkill.h"
#include "squad/skills/PiercingBulletSkill.h"
#include "squad/skills/RangeSkill.h"
#include "squad/skills/RicochetBulletSkill.h"
#include "utilities/RemoteConfigHelper.h"

#include <fmt/format.h>

#include <string>

namespace {

// Not owned: Initialize points it at an object held elsewhere, and that object's destructor clears
// it.
SkillConfigs* instance = nullptr;

// One skill entry of the asset: its key, how to reach it, and the class it must hold.
struct Slot {
    const char* key;
    SkillBase* (*get)(const SkillConfigs&);
    // False (nothing taken) when the skill is not of the entry's class.
    bool (*set)(SkillConfigs&, std::unique_ptr<SkillBase>&);
    std::string (*className)();
};

// Builds the row for one member. Held is the class inside that member's unique_ptr, so the type
// check and the class name follow the member's declaration. The lambdas capture nothing, which
// lets them convert to the plain function pointers of Slot.
template <auto Member>
constexpr Slot MakeSlot(const char* key) {
    using Held = typename std::remove_reference_t<decltype(std::declval<SkillConfigs&>().*Member)>::element_type;
    return Slot{
        key,
        [](const SkillConfigs& c) -> SkillBase* { return (c.*Member).get(); },
        [](SkillConfigs& c, std::unique_ptr<SkillBase>& skill) {
            auto* typed = dynamic_cast<Held*>(skill.get());
            if (!typed) return false;
            // Ownership passes in two steps: the caller's pointer lets go, then the member takes
            // the same object under its own class. On the failure path above, the caller still
            // owns the skill.
            skill.release();
            (c.*Member).reset(typed);
            return true;
        },
        [] { return engine::SimpleTypeName<Held>(); },
    };
}

// Must hold exactly EntryCount rows. More do not compile, and fewer would leave rows of null
// pointers that the loops below would use. The order here is the order of AllSkills and the index
// of EntryKey.
const Slot Slots[SkillConfigs::EntryCount] = {
    MakeSlot<&SkillConfigs::bulletSizeSkill>("bulletSizeSkill"),
    MakeSlot<&SkillConfigs::fireBulletSkill>("fireBulletSkill"),
    MakeSlot<&SkillConfigs::criticalBulletSkill>("criticalBulletSkill"),
    MakeSlot<&SkillConfigs::ricochetBulletSkill>("ricochetBulletSkill"),
    MakeSlot<&SkillConfigs::piercingBulletSkill>("piercingBulletSkill"),
    MakeSlot<&SkillConfigs::explosionSkill>("explosionSkill"),
    MakeSlot<&SkillConfigs::bleedBulletSkill>("bleedBulletSkill"),
    MakeSlot<&SkillConfigs::fireRateSkill>("fireRateSkill"),
    MakeSlot<&SkillConfigs::damageSkill>("damageSkill"),
    MakeSlot<&SkillConfigs::rangeSkill>("rangeSkill"),
    MakeSlot<&SkillConfigs::dualGunSkill>("dualGunSkill"),
    MakeSlot<&SkillConfigs::tripleGunSkill>("tripleGunSkill"),
    MakeSlot<&SkillConfigs::doubleFireSkill>("doubleFireSkill"),
    MakeSlot<&SkillConfigs::tripleFireSkill>("tripleFireSkill"),
    MakeSlot<&SkillConfigs::dualBulletSkill>("dualBulletSkill"),
    MakeSlot<&SkillConfigs::stackBulletSkill>("stackBulletSkill"),
    MakeSlot<&SkillConfigs::multiBulletSkill>("multiBulletSkill"),
};

// A new skill of the entry's "type", its other keys read as the class's fields.
std::unique_ptr<SkillBase> ReadSkill(const nlohmann::json& entry, const engine::TypeRegistry& registry,
                                     engine::LoadContext& context) {
    // The checks in this function rely on Fail not returning, since the lines after each one use
    // what it has just tested.
    if (!entry.is_object()) context.Fail("a skill entry is an object naming its \"type\"");
    const auto typeKey = entry.find("type");
    if (typeKey == entry.end() || !typeKey->is_string()) {
        engine::LoadContext::Scope scope(context, "type");
        context.Fail("the skill's class is missing");
    }
    const std::string type = typeKey->get<std::string>();
    const engine::RegisteredType* registered = registry.Find(type);
    {
        engine::LoadContext::Scope scope(context, "type");
        // The null test comes first because DerivesFrom needs a registered type. The base check
        // keeps an entry from naming a registered class that is not a skill.
        if (!registered || !registry.DerivesFrom(*registered, typeid(SkillBase))) {
            context.Fail(fmt::format("no skill class is registered as \"{}\"", type));
        }
        if (registered->IsAbstract()) context.Fail(fmt::format("{} is abstract", type));
    }
    std::unique_ptr<SkillBase> skill = registry.Create<SkillBase>(type);
    if (!skill) context.Fail(fmt::format("{} cannot be made", type));
    // Works on a copy because "type" is no field of the class and has to go, while LoadAuthored
    // still reads it from the original entry for its error message.
    nlohmann::json fields = entry;
    fields.erase("type");
    // The field table addresses the class itself, which a SkillBase* need not point at.
    engine::JsonReader(context).ReadObject(*registered->Fields(), dynamic_cast<void*>(skill.get()), fields);
    return skill;
}

}  // namespace

SkillConfigs::SkillConfigs() = default;

SkillConfigs::~SkillConfigs() {
    // Destroying a configuration that was never made current, or has since been replaced, leaves
    // the current one in place.
    if (instance == this) instance = nullptr;
}

SkillConfigs* SkillConfigs::Instance() { return instance; }

// Falls back to a default-built object when none has been initialized, so callers always get a
// valid reference. That object is made once, on the first call.
const SkillConfigs& SkillConfigs::Current() {
    static const SkillConfigs defaults;
    return instance ? *instance : defaults;
}

// The latest call wins; the object set before is neither changed nor destroyed.
void SkillConfigs::Initialize() { instance = this; }

void SkillConfigs::ApplyRemoteConfig() { RemoteConfigHelper::ApplyRemoteConfigForInstance(*this, true); }

void SkillConfigs::Describe(engine::TypeDescriptor<SkillConfigs>& d) {
    d.Field("MultiMuzzleTotalArcAngle", &SkillConfigs::MultiMuzzleTotalArcAngle).Range(0, 360);
    d.Field("MultiBulletFormationInterval", &SkillConfigs::MultiBulletFormationInterval).Range(0, 100);
}

std::unique_ptr<SkillConfigs> SkillConfigs::LoadAuthored(const std::filesystem::path& path,
                                                         const engine::TypeRegistry& registry) {
    nlohmann::json json = engine::JsonFile::Read(path);
    engine::LoadContext context(path.generic_string());
    if (!json.is_object()) context.Fail("the skill configuration is an object");
    auto configs = std::make_unique<SkillConfigs>();
    for (const Slot& slot : Slots) {
        const auto entry = json.find(slot.key);
        // A missing entry is only a warning and its member stays as constructed, whereas an entry
        // that is present but malformed fails the load.
        if (entry == json.end()) {
            engine::Log::Warning("{}: /{}: no skill configured; the game plays without it", context.Source(), slot.key);
            continue;
        }
        engine::LoadContext::Scope scope(context, slot.key);
        std::unique_ptr<SkillBase> skill = ReadSkill(*entry, registry, context);
        // Has to come before set, which on success leaves the local pointer empty.
        skill->SetConfigKey(slot.key);
        if (!slot.set(*configs, skill)) {
            engine::LoadContext::Scope type(context, "type");
            context.Fail(fmt::format("{} is not a {}", entry->at("type").get<std::string>(), slot.className()));
        }
    }
    // The skill entries are done, so their keys are removed and the reader sees only the settings
    // listed in Describe, such as MultiMuzzleTotalArcAngle.
    for (const Slot& slot : Slots) json.erase(slot.key);
    engine::JsonReader(context).ReadObject(engine::TypeInfoOf<SkillConfigs>(), configs.get(), json);
    return configs;
}

// Entries without a skill are left out, so a position in this list need not match an EntryKey
// index. The pointers stay owned by this object.
std::vector<SkillBase*> SkillConfigs::AllSkills() const {
    std::vector<SkillBase*> skills;
    for (const Slot& slot : Slots) {
        if (SkillBase* skill = slot.get(*this)) skills.push_back(skill);
    }
    return skills;
}

// An index past the table gives an empty string instead of null, so the result can be used as text
// unchecked.
const char* SkillConfigs::EntryKey(std::size_t index) { return index < std::size(Slots) ? Slots[index].key : ""; }

// Compares the text of the keys. Null means either an unknown key or a known entry that holds no
// skill, and the caller cannot tell the two apart.
SkillBase* SkillConfigs::Find(std::string_view configKey) const {
    for (const Slot& slot : Slots) {
        if (configKey == slot.key) return slot.get(*this);
    }
    return nullptr;
}
