/*
 * Registers the skill debug options as a component under the name that content uses.
 */
#include "debug/DebugTypes.h"

#include "debug/SkillDebugOptions.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

void RegisterDebugTypes(engine::TypeRegistry& registry) {
    registry.Register<SkillDebugOptions, engine::Component>("SkillDebugOptions");
}
