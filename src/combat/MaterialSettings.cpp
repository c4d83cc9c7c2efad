/*
 * Turns an authored look into a render material and registers the same fields for content.
 */
#include "combat/MaterialSettings.h"

#include "engine/render/Material.h"

// Each call builds a separate material, so editing one result leaves the others alone.
std::shared_ptr<engine::Material> MaterialSettings::Create() const {
    auto material = engine::Material::Create(color);
    // Without stripes the second colour and width are still copied, but the pattern is None.
    material->pattern = stripes ? engine::Material::Pattern::Stripes : engine::Material::Pattern::None;
    material->secondaryColor = secondaryColor;
    material->textureScale = textureScale;
    material->patternWidth = patternWidth;
    material->unlit = unlit;
    return material;
}

void MaterialSettings::Describe(engine::TypeDescriptor<MaterialSettings>& d) {
    d.Field("color", &MaterialSettings::color);
    d.Field("stripes", &MaterialSettings::stripes);
    d.Field("secondaryColor", &MaterialSettings::secondaryColor);
    d.Field("textureScale", &MaterialSettings::textureScale);
    d.Field("patternWidth", &MaterialSettings::patternWidth).Range(0, 1);
    d.Field("unlit", &MaterialSettings::unlit);
}
