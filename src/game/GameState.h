#pragma once
// The game's coarse states. FinishFail has a panel but no game flow enters it: a death ends the
// level like a completion.

#include "engine/reflect/EnumDescriptor.h"

enum class GameState { None = 0, Loading = 1, Menu = 2, Gameplay = 3, FinishSuccess = 4, FinishFail = 5 };

inline void DescribeEnum(engine::EnumDescriptor<GameState>& d) {
    d.Value("None", GameState::None)
        .Value("Loading", GameState::Loading)
        .Value("Menu", GameState::Menu)
        .Value("Gameplay", GameState::Gameplay)
        .Value("FinishSuccess", GameState::FinishSuccess)
        .Value("FinishFail", GameState::FinishFail);
}
