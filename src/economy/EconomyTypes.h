#pragma once
// Registers the economy classes that content may name: the upgrade items and the upgrade
// components.

namespace engine {
class TypeRegistry;
}

void RegisterEconomyTypes(engine::TypeRegistry& registry);
