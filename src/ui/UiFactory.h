#pragma once
// Builds the pieces the game's screens are made of, in code: rectangles under a parent, rounded
// panels, bold labels, buttons with a label or an icon, and on/off switches. Every piece the
// player taps is at least UiStyle::MinTouchTarget on both sides; labels never catch the pointer,
// so a tap on a caption falls through to whatever lies beneath it.

#include "engine/core/Color.h"
#include "engine/ui/BuiltinSprite.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Toggle;
class Transform;
}  // namespace engine

class UiFactory {
public:
    // Where a rectangle sits in its parent (see engine::RectTransform).
    struct Place {
        glm::vec2 anchorMin{0.5f, 0.5f};
        glm::vec2 anchorMax{0.5f, 0.5f};
        glm::vec2 position{0, 0};
        glm::vec2 size{100, 100};
        glm::vec2 pivot{0.5f, 0.5f};

        // A point anchor at (x, y) of the parent.
        static Place At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
            return {anchor, anchor, position, size, {0.5f, 0.5f}};
        }
        // The whole parent.
        static Place Stretch() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}; }
    };

    static engine::GameObject& Rect(const std::string& name, engine::Transform& parent, const Place& place);
    // A solid (or rounded, sliced) image that catches the pointer only when asked.
    static engine::Image& Panel(const std::string& name, engine::Transform& parent, const Place& place,
                                engine::Color color, bool rounded, bool catchesPointer);
    static engine::Text& Label(const std::string& name, engine::Transform& parent, const Place& place,
                               const std::string& text, float fontSize, engine::Color color);
    static engine::Button& TextButton(const std::string& name, engine::Transform& parent, const Place& place,
                                      const std::string& caption, engine::Color color, engine::Color textColor);
    static engine::Button& IconButton(const std::string& name, engine::Transform& parent, const Place& place,
                                      engine::BuiltinSprite icon, engine::Color color, engine::Color iconColor);
    // A pill: green while on, grey reading OFF while off.
    static engine::Toggle& Switch(const std::string& name, engine::Transform& parent, const Place& place);
};
