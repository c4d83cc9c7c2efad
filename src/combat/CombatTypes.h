#pragma once
// Registers the combat classes that content names: obstacles and their parts, the level's
// obstacle manager, guns, projectiles and the pieces their templates are built from.

namespace engine {
class TypeRegistry;
}

void RegisterCombatTypes(engine::TypeRegistry& registry);
