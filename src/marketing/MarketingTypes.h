#pragma once
// Registers the marketing classes that content may name.

namespace engine {
class TypeRegistry;
}

namespace VantorGames::Marketing {

void RegisterMarketingTypes(engine::TypeRegistry& registry);

}  // namespace VantorGames::Marketing
