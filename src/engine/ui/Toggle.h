#pragma once
// An on/off control: a click flips `isOn` and raises `onValueChanged` with the new value. The
// check graphic, when set, is shown exactly while the toggle is on.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <typename T>
class TypeDescriptor;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    // For showing a stored setting without running the change handlers.
    void SetIsOnWithoutNotify(bool value);

    Graphic* graphic() const { return _graphic.get(); }
    void SetGraphic(Graphic* graphic);

    void OnEnable() override;
    void OnPointerClick(PointerEventData& eventData) override;

    // Authored: isOn and the check graphic.
    static void Describe(TypeDescriptor<Toggle>& d);

protected:
    // Shows the value; derived toggles that show it in more ways extend it.
    virtual void RefreshGraphic();

private:
    bool _isOn = true;
    Ref<Graphic> _graphic;
};

}  // namespace engine
