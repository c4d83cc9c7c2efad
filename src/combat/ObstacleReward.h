#pragma once
// What an enemy or a road block pays when it is destroyed: the main wallet grows by the reward
// times its income multiplier (counted up on the currency counter), and a floating money text
// rises from the given point. Without a game manager (a bare scene) nothing is paid.

#include <glm/glm.hpp>

class ObstacleReward {
public:
    static void Pay(int reward, const glm::vec3& worldPosition, const glm::vec3& notificationPosition);
};
