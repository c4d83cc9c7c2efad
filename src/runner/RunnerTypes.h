#pragma once
// Registers the runner's classes that content names: the level and its road, the followers and
// their input, the player character and the chase camera, and the authorable shapes, collider
// and animator the character and the levels are built from.

namespace engine {
class TypeRegistry;
}  // namespace engine

void RegisterRunnerTypes(engine::TypeRegistry& registry);
