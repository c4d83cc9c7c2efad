#pragma once
// A control that raises `onClick` when it is clicked while usable (see Selectable). Pressing
// shows the pressed tint; a press that is dragged off the button and released elsewhere does
// not click.

#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <typename T>
class TypeDescriptor;

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;

    static void Describe(TypeDescriptor<Button>& d);
};

}  // namespace engine
