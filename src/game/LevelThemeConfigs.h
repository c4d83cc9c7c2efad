#pragma once
// A sky theme: a sky material and the two colours of its gradient. Authored for the art team;
// nothing in the game reads it yet, and changing the material does nothing.

#include "engine/core/Color.h"
#include "engine/reflect/TypeDescriptor.h"

#include <string>

struct LevelThemeConfigs {
    std::string skyboxMaterial;
    engine::Color skyboxColorTop;
    engine::Color skyboxColorBottom;

    void SkyboxMaterialChanged() {}

    static void Describe(engine::TypeDescriptor<LevelThemeConfigs>& d) {
        d.Field("skyboxMaterial", &LevelThemeConfigs::skyboxMaterial);
        d.Field("skyboxColorTop", &LevelThemeConfigs::skyboxColorTop);
        d.Field("skyboxColorBottom", &LevelThemeConfigs::skyboxColorBottom);
    }
};
