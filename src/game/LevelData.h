#pragma once
// One authored level (an entry of content/configs/levels.json): its identifier, reported with
// every level event, the template the level is built from and the name of its look (a theme of
// content/configs/level_themes.json; empty keeps the main scene's own).

#include "engine/reflect/TypeDescriptor.h"

#include <string>

struct LevelData {
    int ID = 0;
    // A template of content/levels.
    std::string LevelTemplate;
    // Defaulted, so a level written as {ID, template} needs no theme.
    std::string Theme = {};

    static void Describe(engine::TypeDescriptor<LevelData>& d) {
        d.Field("ID", &LevelData::ID).Required();
        d.Field("LevelTemplate", &LevelData::LevelTemplate).Required();
        d.Field("Theme", &LevelData::Theme);
    }
};
