/*
 * Keeps named floats in one map shared by the whole process, where a later set replaces the
 * earlier value.
 */
#include "engine/render/ShaderGlobals.h"

namespace engine {

void ShaderGlobals::SetFloat(std::string_view name, float value) { _floats.insert_or_assign(std::string(name), value); }

float ShaderGlobals::GetFloat(std::string_view name, float fallback) {
    auto it = _floats.find(name);
    return it == _floats.end() ? fallback : it->second;
}

void ShaderGlobals::Reset() { _floats.clear(); }

}  // namespace engine
