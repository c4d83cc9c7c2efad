/*
 * Looks up a shader parameter by name, with a fallback for one never set.
 */
#include "engine/ui/UiMaterial.h"

namespace engine {

float UiMaterial::GetFloat(std::string_view name, float fallback) const {
    auto it = _floats.find(name);
    return it != _floats.end() ? it->second : fallback;
}

}  // namespace engine
