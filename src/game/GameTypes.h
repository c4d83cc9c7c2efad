#pragma once
// Registers the game-flow classes that content may name.

namespace engine {
class TypeRegistry;
}

void RegisterGameTypes(engine::TypeRegistry& registry);
