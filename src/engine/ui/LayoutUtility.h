#pragma once
// Reads the layout sizes of an object from its enabled ILayoutElement components: for each
// property the highest-priority component with an opinion answers, and nothing answering
// means 0. The preferred size is never below the minimum.

namespace engine {

class GameObject;

class LayoutUtility {
public:
    static float GetMinSize(const GameObject& object, int axis);
    static float GetPreferredSize(const GameObject& object, int axis);
    static float GetFlexibleSize(const GameObject& object, int axis);
    // Active, and not taken out by a LayoutElement's ignoreLayout.
    static bool TakesPartInLayout(const GameObject& object);
};

}  // namespace engine
