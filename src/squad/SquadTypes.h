#pragma once
// Registers the squad classes that content may name.

namespace engine {
class TypeRegistry;
}

void RegisterSquadTypes(engine::TypeRegistry& registry);
