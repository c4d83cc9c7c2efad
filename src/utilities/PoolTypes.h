#pragma once
// Registers the shared pools' classes that content names (the pool manager and the marker of
// pooled templates).

namespace engine {
class TypeRegistry;
}

void RegisterPoolTypes(engine::TypeRegistry& registry);
