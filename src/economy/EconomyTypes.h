#pragma once
// Registers the economy classes that content may name.

namespace engine {
class TypeRegistry;
}

void RegisterEconomyTypes(engine::TypeRegistry& registry);
