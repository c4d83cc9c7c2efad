/*
 * Keeps a flag and the check graphic's enabled state in step: both setters and OnEnable end in
 * RefreshGraphic, and a click goes through SetIsOn so that it also raises the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == _isOn) return;
    // Done before the event, so a handler that reads the toggle back sees the new value.
    SetIsOnWithoutNotify(value);
    onValueChanged.Raise(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    _isOn = value;
    RefreshGraphic();
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic.Reset(graphic);
    RefreshGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    RefreshGraphic();
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::RefreshGraphic() {
    if (Graphic* check = _graphic.get()) check->SetEnabled(_isOn);
}

void Toggle::Describe(TypeDescriptor<Toggle>& d) {
    d.Base<Selectable>();
    d.Field("isOn", &Toggle::_isOn);
    d.Field("graphic", &Toggle::_graphic);
}

}  // namespace engine
