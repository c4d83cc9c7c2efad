#pragma once
// Implemented by a UI component that reacts to a click: the pointer is released over the same
// object it went down on, and no drag handed the press to another object in between.

#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
