#pragma once
// Implemented by a UI component that reacts when the pointer is released after dragging it.

#include "engine/ui/PointerEventData.h"

namespace engine {

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
