/*
 * Passes a pointer click on to onClick, provided the button is interactable at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/TypeDescriptor.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) onClick.Raise();
}

void Button::Describe(TypeDescriptor<Button>& d) { d.Base<Selectable>(); }

}  // namespace engine
