#pragma once
// Registers the mini-game classes that content may name.

namespace engine {
class TypeRegistry;
}

void RegisterMiniGameTypes(engine::TypeRegistry& registry);
