#pragma once
// Registers the user-interface classes that content may name.

namespace engine {
class TypeRegistry;
}

void RegisterUiTypes(engine::TypeRegistry& registry);
