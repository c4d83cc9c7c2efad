/*
 * Derives a class's readable name from its stored type_info on request, not at registration.
 */
#include "engine/reflect/RegisteredType.h"

#include "engine/core/TypeName.h"

namespace engine {

std::string RegisteredType::TypeName() const { return DemangledName(*_type); }

}  // namespace engine
