#pragma once
// Routes the pointer to the screen UI once a frame (a scene system: add it to the scene). The
// top-most UI object under the pointer receives the press; the first object from it up through
// its parents that handles an event gets it:
//   down        IPointerDownHandler (the press; a click handler takes it when nothing handles down)
//   drag        IBeginDragHandler / IDragHandler / IEndDragHandler once the pointer has moved
//               DragThreshold pixels; a drag owned by another object cancels the press's click
//   up          IPointerUpHandler on the pressed object, wherever the pointer is
//   click       IPointerClickHandler when released over the object that was pressed
//   enter/exit  IPointerEnterHandler / IPointerExitHandler as the pointer moves between objects
// A press and a release within one frame still make a click.

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/PointerEventData.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class UiEventSystem : public SceneSystem {
public:
    static constexpr float DragThreshold = 10.0f;

    explicit UiEventSystem(Scene& scene) : _scene(scene) {}

    // Whether the pointer is over UI that catches it — the test that keeps a tap on a button
    // from also counting as a tap on the game. Runs the canvas pass first, so it is exact at
    // any point of the frame.
    static bool IsPointerOverUI(Scene* scene = Scene::Active());

    void Update() override;

    // The UI object under the pointer at the last update (null when none).
    GameObject* hovered() const { return _hovered.get(); }

private:
    void UpdateHover(GameObject* target, PointerEventData& data);

    Scene& _scene;
    Ref<GameObject> _hovered;
    Ref<GameObject> _pressed;
    Ref<GameObject> _dragged;
    bool _dragging = false;
    bool _eligibleForClick = false;
    glm::vec2 _pressPosition{0, 0};
    glm::vec2 _lastPosition{0, 0};
    bool _routedOnce = false;
};

}  // namespace engine
