#pragma once
// A control that raises `onClick` when it is clicked while usable (see Selectable). Pressing
// shows the pressed tint; a press that is dragged off the button and released elsewhere does
// not click.

#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
