#pragma once
// One authored level (an entry of content/configs/levels.json): its identifier, reported with
// every level event, and the template the level is built from.

#include "engine/reflect/TypeDescriptor.h"

#include <string>

struct LevelData {
    int ID = 0;
    // A template of content/levels.
    std::string LevelTemplate;

    static void Describe(engine::TypeDescriptor<LevelData>& d) {
        d.Field("ID", &LevelData::ID).Required();
        d.Field("LevelTemplate", &LevelData::LevelTemplate).Required();
    }
};
