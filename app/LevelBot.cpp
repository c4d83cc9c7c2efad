#include "LevelBot.h"

float LevelBot::TargetOffset(const GameplayController& /*gameplay*/, const RunnerFollowerBase& /*follower*/) {
    return 0.0f;
}
