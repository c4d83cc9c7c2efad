#pragma once
// What a pointer handler is told about the pointer. Objects named here are valid for the
// duration of the call only.

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

struct PointerEventData {
    glm::vec2 position{0, 0};       // screen pixels, origin bottom-left, y up
    glm::vec2 pressPosition{0, 0};  // where the pointer went down
    glm::vec2 delta{0, 0};          // movement since the previous frame
    bool dragging = false;
    GameObject* pointerCurrentRaycast = nullptr;  // the top-most UI object under the pointer
    GameObject* pointerPress = nullptr;           // the object that received the press
};

}  // namespace engine
