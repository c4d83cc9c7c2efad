#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace engine
