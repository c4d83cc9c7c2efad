#pragma once
// Registers the ending classes that content may name.

namespace engine {
class TypeRegistry;
}

void RegisterEndingTypes(engine::TypeRegistry& registry);
