/*
 * Sets up Input and an active scene with one canvas, then builds objects with ready-made
 * rectangles under it. Nothing is laid out until a test calls Refresh, which uses the value of
 * screen at that moment. Input is shared by all tests in the process, so it is reset both on
 * construction and on destruction.
 */
#pragma once
// A scene with one canvas on a phone-sized screen, and short ways to hang rectangles,
// images and buttons under it.

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

#include <string>

namespace engine::test {

struct RectLayout {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0, 0};
    glm::vec2 sizeDelta{100, 100};
};

class UiTestScene {
public:
    explicit UiTestScene(glm::vec2 screen = {540, 960}) : screen(screen) {
        Input::Reset();
        Input::SetScreen(static_cast<int>(screen.x), static_cast<int>(screen.y), 0);
        scene.MakeActive();
        canvas = &scene.CreateGameObject("Canvas").AddComponent<Canvas>();
    }
    ~UiTestScene() { Input::Reset(); }

    GameObject& Rect(const std::string& name, const RectLayout& layout, Transform* parent = nullptr) {
        // A null parent means the canvas, so an object made here is never a root of the scene.
        GameObject& object = scene.CreateGameObject(name, parent ? parent : &canvas->transform());
        RectTransform& rect = RectTransform::Of(object);
        rect.SetAnchors(layout.anchorMin, layout.anchorMax);
        rect.SetPivot(layout.pivot);
        rect.SetAnchoredPosition(layout.position);
        rect.SetSizeDelta(layout.sizeDelta);
        return object;
    }

    template <typename T = Image>
    T& Add(const std::string& name, const RectLayout& layout, Transform* parent = nullptr) {
        return Rect(name, layout, parent).AddComponent<T>();
    }

    void Refresh() { UiLayout::Refresh(scene, screen); }

    // Canvas units to screen pixels for this screen.
    float Scale() const { return canvas->scaleFactor(); }

    // A test may assign a new size, and the next Refresh lays out for it. Input keeps the size
    // given at construction.
    glm::vec2 screen;
    Scene scene;
    Canvas* canvas = nullptr;
};

}  // namespace engine::test
