/*
 * Builds one give button per configured skill entry at compile time and turns each press into a
 * request to the skill manager by configuration key. The manager is looked up through its
 * reference at each press, and a press without one changes nothing.
 */
#include "debug/SkillDebugOptions.h"

#include "engine/core/Log.h"
#include "engine/services/DebugOptionsService.h"
#include "squad/SkillConfigs.h"
#include "squad/SkillManager.h"

#include <string>
#include <utility>

// The index is a template argument because the button is bound to a method without parameters;
// each index therefore gets a method of its own.
template <std::size_t Index>
void SkillDebugOptions::GiveEntry() {
    GiveSkill(SkillConfigs::EntryKey(Index));
}

// The comma fold registers the buttons in index order, so three entries give the buttons for
// indices 0, 1 and 2.
template <std::size_t... Indices>
void SkillDebugOptions::DescribeGiveButtons(engine::TypeDescriptor<SkillDebugOptions>& d, std::index_sequence<Indices...>) {
    (d.Action(std::string("Give ") + SkillConfigs::EntryKey(Indices), &SkillDebugOptions::GiveEntry<Indices>).Category(Category),
     ...);
}

void SkillDebugOptions::Describe(engine::TypeDescriptor<SkillDebugOptions>& d) {
    d.Field("skillManager", &SkillDebugOptions::skillManager);
    DescribeGiveButtons(d, std::make_index_sequence<SkillConfigs::EntryCount>());
    d.Action("RemoveAllSkills", &SkillDebugOptions::RemoveAllSkills).Category(Category);
    d.Action("ShuffleSkills", &SkillDebugOptions::ShuffleSkills).Category(Category);
}

bool SkillDebugOptions::GiveSkill(std::string_view configKey) {
    SkillManager* skills = skillManager.get();
    SkillBase* skill = skills && skills->skillConfigs ? skills->skillConfigs->Find(configKey) : nullptr;
    // A found skill implies a manager, so the second test can use the pointer without checking it
    // again.
    if (!skill || !skills->ActiveMainPlayerController()) {
        engine::Log::Warning("debug: no skill \"{}\" can be given now", configKey);
        return false;
    }
    skills->GiveSkill(*skill);
    return true;
}

void SkillDebugOptions::RemoveAllSkills() {
    SkillManager* skills = skillManager.get();
    if (!skills) return;
    skills->DeactivateActiveSkills();
    // With nothing ready this only tells the skill set panel the active skills are gone.
    skills->ActivateSkills(false);
}

void SkillDebugOptions::ShuffleSkills() {
    if (SkillManager* skills = skillManager.get(); skills && skills->ActiveMainPlayerController()) skills->ShuffleSkills(0);
}

void SkillDebugOptions::Start() {
    if (engine::DebugOptionsService* service = engine::DebugOptionsService::Active()) service->Register(*this);
}

// Asks for the service again instead of remembering it from Start, since it may be gone by now.
void SkillDebugOptions::OnDestroy() {
    if (engine::DebugOptionsService* service = engine::DebugOptionsService::Active()) service->Unregister(this);
}
