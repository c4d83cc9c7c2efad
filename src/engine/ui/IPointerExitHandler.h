#pragma once
// Implemented by a UI component that reacts when the pointer leaves it.

#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace engine
