#pragma once
// The extension point for values that save themselves. Progress goes straight through the save
// store everywhere in the game, so loading and saving here have no effect.

#include "engine/core/Singleton.h"
#include "game/ISaveable.h"

class SaveManager : public engine::Singleton<SaveManager> {
public:
    void Load(ISaveable<float>& /*saveable*/) {}
    void Save(ISaveable<int>& /*saveable*/) {}
};
