#pragma once
// Registers the debug options objects that content may name.

namespace engine {
class TypeRegistry;
}

void RegisterDebugTypes(engine::TypeRegistry& registry);
