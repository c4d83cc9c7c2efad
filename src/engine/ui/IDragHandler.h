#pragma once
// Implemented by a UI component that can be dragged: called every frame the pointer moves while
// the drag lasts. Implementing it is what makes a press on the object start a drag.

#include "engine/ui/PointerEventData.h"

namespace engine {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
