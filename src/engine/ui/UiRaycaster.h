#pragma once
// Finds the UI under a screen point. A graphic takes the pointer when it is a raycast target,
// is drawn (active and enabled), no canvas group above it lets rays through, the point is
// inside every mask above it and inside the graphic itself. Results are top-most first: later
// canvases (by sort order) before earlier ones, and within a canvas the reverse drawing order.
// Expects the canvas pass (UiLayout) to have run this frame.

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Graphic;
class Scene;
class Transform;

class UiRaycaster {
public:
    static std::vector<Graphic*> RaycastAll(const Scene& scene, glm::vec2 screenPoint);
    // The top-most hit, or null.
    static Graphic* Raycast(const Scene& scene, glm::vec2 screenPoint);
    static bool Hits(const Graphic& graphic, glm::vec2 screenPoint);

private:
    // Hits with the canvas groups' answer for the graphic's object already known.
    static bool Hits(const Graphic& graphic, glm::vec2 screenPoint, bool groupsBlockRaycasts);
    // The top-most hit in the tree under `node`, searched in reverse drawing order so that the
    // search stops at the first hit and no list of every graphic is built each frame. The
    // groups' answer (for the parent of `node`) travels down with the search instead of every
    // graphic walking up for it; `mayUnblock` (some group ignores its parents) keeps the
    // sub-trees the pointer passes through.
    static Graphic* TopHit(const Transform& node, glm::vec2 screenPoint, bool parentGroupsBlock, bool mayUnblock);
};

}  // namespace engine
