/*
 * Creates and copies shared materials and keeps their named floats.
 */
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(Color color, std::string name) {
    auto material = std::make_shared<Material>();
    material->color = color;
    material->name = std::move(name);
    return material;
}

// The copy takes the name and named floats along, and later edits to either do not reach the
// other.
std::shared_ptr<Material> Material::Clone() const { return std::make_shared<Material>(*this); }

void Material::SetFloat(std::string_view key, float value) { _floats.insert_or_assign(std::string(key), value); }

float Material::GetFloat(std::string_view key, float fallback) const {
    auto it = _floats.find(key);
    return it == _floats.end() ? fallback : it->second;
}

// Tells a stored value from GetFloat's fallback when both are equal.
bool Material::HasFloat(std::string_view key) const { return _floats.find(key) != _floats.end(); }

}  // namespace engine
