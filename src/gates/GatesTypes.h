#pragma once
// Registers the math gates' classes that content may name: the components and the gate types
// (made with their panel as the one constructor argument).

namespace engine {
class TypeRegistry;
}

void RegisterGatesTypes(engine::TypeRegistry& registry);
