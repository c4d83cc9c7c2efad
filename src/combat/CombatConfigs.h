#pragma once
// The tuning values combat reads: the working copy of the game configuration once start-up made
// it, otherwise the configuration's defaults, so that obstacles and guns built in a bare scene
// (tests, tools) behave like authored ones instead of failing.

#include "game/GameConfigs.h"

class CombatConfigs {
public:
    static const GameConfigs& Get();
};
