#pragma once
// Implemented by a UI component that reacts when the pointer goes down on it. The event system
// calls the first implementer from the top-most object under the pointer up through its parents.

#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
