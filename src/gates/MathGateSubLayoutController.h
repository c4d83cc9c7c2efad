#pragma once
// A stand-alone switch between the four panel layouts; no object in the game calls it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

namespace engine {
class GameObject;
}

class MathGateSubLayoutController : public engine::Component {
public:
    engine::Ref<engine::GameObject> simpleLayout;
    engine::Ref<engine::GameObject> titleLayout;
    engine::Ref<engine::GameObject> onlyTitleLayout;
    engine::Ref<engine::GameObject> hiddenLayout;

    void ActivateLayout(bool hasTitle, bool hideOperation, bool isHidden);
    // The simple, title and only-title layouts off.
    void Deactivate();

    static void Describe(engine::TypeDescriptor<MathGateSubLayoutController>& d);
};
