#pragma once
// Implemented by a UI component that reacts when the pointer that pressed it is released, wherever
// the pointer is by then. Called on the object that received the press.

#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
