#pragma once
// Implemented by a UI component that reacts when a press on it has moved beyond the drag
// threshold; the drag then belongs to the first IDragHandler found from the pressed object up.

#include "engine/ui/PointerEventData.h"

namespace engine {

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
