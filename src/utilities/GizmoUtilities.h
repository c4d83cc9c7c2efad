#pragma once
// The editor-gizmo versions of the debug drawing aids. Nothing draws gizmos in the running
// game, so every call does nothing.

#include "engine/core/Color.h"

#include <glm/glm.hpp>

class GizmoUtilities {
public:
    static void DrawPoint(const glm::vec3& /*position*/, float /*size*/, const engine::Color& /*color*/) {}
    static void DrawArrow(const glm::vec3& /*from*/, const glm::vec3& /*forward*/, const glm::vec3& /*up*/,
                          const engine::Color& /*color*/) {}
    static void DrawCircle(const glm::vec3& /*center*/, const glm::vec3& /*normal*/, float /*radius*/,
                           int /*segments*/, const engine::Color& /*color*/) {}
    static void DrawNumber(int /*number*/, const glm::vec3& /*center*/, float /*digitWidth*/, float /*digitHeight*/,
                           const engine::Color& /*color*/) {}
};
