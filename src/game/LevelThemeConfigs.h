#pragma once
// A level's look: the sky's gradient and the fog it fades into, and the decoration lining the
// road. Themes are authored together in content/configs/level_themes.json and a level names its
// own in content/configs/levels.json ("Theme"); the environment manager puts it on when the level
// is prepared. The sky material is kept for the art team; changing it does nothing.

#include "engine/core/Color.h"
#include "engine/reflect/TypeDescriptor.h"

#include <string>
#include <vector>

struct LevelThemeConfigs {
    std::string name;
    std::string skyboxMaterial;
    engine::Color skyboxColorTop{0.52f, 0.74f, 0.96f, 1.0f};
    engine::Color skyboxColorBottom{0.99f, 0.89f, 0.80f, 1.0f};
    // Keep it close to the bottom colour, so distant road fades into the horizon.
    engine::Color fogColor{0.99f, 0.89f, 0.80f, 1.0f};
    // Templates of content/templates; empty keeps the environment manager's own.
    std::vector<std::string> environmentAssetTemplates;

    void SkyboxMaterialChanged() {}

    static void Describe(engine::TypeDescriptor<LevelThemeConfigs>& d) {
        d.Field("name", &LevelThemeConfigs::name).Required();
        d.Field("skyboxMaterial", &LevelThemeConfigs::skyboxMaterial);
        d.Field("skyboxColorTop", &LevelThemeConfigs::skyboxColorTop);
        d.Field("skyboxColorBottom", &LevelThemeConfigs::skyboxColorBottom);
        d.Field("fogColor", &LevelThemeConfigs::fogColor);
        d.Field("environmentAssetTemplates", &LevelThemeConfigs::environmentAssetTemplates);
    }
};
