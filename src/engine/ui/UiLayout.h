#pragma once
// The canvas pass: fits every root canvas to the window, lets layout groups place their
// children (top-down) and writes every rectangle's pivot into its Transform, so that positions,
// drawing and pointer tests agree. The event system runs it before routing the pointer and the
// draw list before drawing; code that needs fresh rectangles mid-frame may run it too.

#include "engine/ui/UiRect.h"

#include <glm/vec2.hpp>

namespace engine {

class GameObject;
class Scene;
class Transform;

class UiLayout {
public:
    static void Refresh(Scene& scene, glm::vec2 screenSize);
    // With the screen size the platform reported to Input.
    static void Refresh(Scene& scene);
    static glm::vec2 InputScreenSize();

private:
    static void RunLayoutGroups(GameObject& object);
    // A node below a root canvas. `parentRect` is the rectangle of the node's parent, handed
    // down so that no node walks up to the canvas for it (which made the pass quadratic in the
    // depth of the tree).
    static void LayOut(Transform& node, const UiRect& parentRect);
};

}  // namespace engine
