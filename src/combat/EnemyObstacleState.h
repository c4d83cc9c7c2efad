#pragma once
// What an enemy's body is doing, for its animation.

#include <cstdint>

enum class EnemyObstacleState : std::int32_t {
    None = 0,
    MovingLeft = 1,
    MovingRight = 2,
    Death = 3,
};
