#pragma once
// Registers what content names of the guns, the squad and the skills: their components and
// every skill class of the catalogue (the skill configuration names its entries' classes).

namespace engine {
class TypeRegistry;
}

void RegisterSquadTypes(engine::TypeRegistry& registry);
