#pragma once
// Where in a level the character is: on an ordinary road, on the pre-ending road, or in a chip
// mini game it has not entered before. None while no level is loaded.

#include "engine/reflect/EnumDescriptor.h"

enum class GameplayStage { None = 0, Runner = 1, PreEnding = 2, MiniGame = 3 };

inline void DescribeEnum(engine::EnumDescriptor<GameplayStage>& d) {
    d.Value("None", GameplayStage::None)
        .Value("Runner", GameplayStage::Runner)
        .Value("PreEnding", GameplayStage::PreEnding)
        .Value("MiniGame", GameplayStage::MiniGame);
}
