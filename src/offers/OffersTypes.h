#pragma once
// Registers the offer classes that content may name.

namespace engine {
class TypeRegistry;
}

void RegisterOffersTypes(engine::TypeRegistry& registry);
