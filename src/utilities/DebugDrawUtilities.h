#pragma once
// Timed debug lines (points, arrows, circles, numbers) that the editor build draws for whoever
// is chasing a placement bug. The running game draws none of them: every call does nothing, so
// the call sites can stay in the code.

#include "engine/core/Color.h"

#include <glm/glm.hpp>

class DebugDrawUtilities {
public:
    static void DrawPoint(const glm::vec3& /*position*/, float /*size*/, const engine::Color& /*color*/,
                          float /*duration*/) {}
    static void DrawArrow(const glm::vec3& /*from*/, const glm::vec3& /*forward*/, const glm::vec3& /*up*/,
                          const engine::Color& /*color*/, float /*duration*/) {}
    static void DrawCircle(const glm::vec3& /*center*/, const glm::vec3& /*normal*/, float /*radius*/,
                           int /*segments*/, const engine::Color& /*color*/, float /*duration*/) {}
    static void DrawNumber(int /*number*/, const glm::vec3& /*center*/, float /*digitWidth*/, float /*digitHeight*/,
                           const engine::Color& /*color*/, float /*duration*/) {}
};
