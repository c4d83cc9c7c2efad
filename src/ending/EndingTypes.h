#pragma once
// Registers the pre-ending, ending and finish classes that content may name.

namespace engine {
class TypeRegistry;
}

void RegisterEndingTypes(engine::TypeRegistry& registry);
