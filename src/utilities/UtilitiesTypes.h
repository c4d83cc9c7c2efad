#pragma once
// Registers the shared utility classes that content may name.

namespace engine {
class TypeRegistry;
}

void RegisterUtilitiesTypes(engine::TypeRegistry& registry);
