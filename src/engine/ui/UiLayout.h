#pragma once
// The canvas pass: fits every root canvas to the window, lets layout groups place their
// children (top-down) and writes every rectangle's pivot into its Transform, so that positions,
// drawing and pointer tests agree. The event system runs it before routing the pointer and the
// draw list before drawing; code that needs fresh rectangles mid-frame may run it too.
//
// A root canvas whose tree did not change since its last pass is skipped: its rectangles and
// positions are still what the pass would write. Whatever the pass reads reports a change
// through MarkChanged: rectangles, layout groups and elements, the sizes texts and images
// want (under a layout group), and through the transform observer every rectangle is, the
// objects' poses, parents, sibling order, activity and components.

#include "engine/ui/UiRect.h"

#include <glm/vec2.hpp>

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

class UiLayout {
public:
    static void Refresh(Scene& scene, glm::vec2 screenSize);
    // With the screen size the platform reported to Input.
    static void Refresh(Scene& scene);
    static glm::vec2 InputScreenSize();

    // Something the pass reads changed on `component`'s object: every canvas at or above it is
    // laid out again at the next pass. Nothing to do for a component on no object yet.
    static void MarkChanged(const Component& component);
    // The same for a change to the size `component` tells a layout group its object wants,
    // which only a group on the object's parent reads.
    static void MarkSizeChanged(const Component& component);

private:
    static void RunLayoutGroups(GameObject& object);
    // A node below a root canvas. `parentRect` is the rectangle of the node's parent, handed
    // down so that no node walks up to the canvas for it (which made the pass quadratic in the
    // depth of the tree).
    static void LayOut(Transform& node, const UiRect& parentRect);
};

}  // namespace engine
