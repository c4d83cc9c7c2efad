#pragma once
// Registers the heads-up display's moving numbers that content names: the floating
// notification items and creator, the currency counter and the typewriter text.

namespace engine {
class TypeRegistry;
}

void RegisterNotificationTypes(engine::TypeRegistry& registry);
