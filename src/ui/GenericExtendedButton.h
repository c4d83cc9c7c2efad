#pragma once
// A button that keeps the toolkit's own look for its states (tint or sprites) and shrinks while
// pressed like GenericButton, and that shows an extra image while it cannot be used (a lock, a
// greyed cover).

#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/Button.h"
#include "ui/PressScaleAnimation.h"

namespace engine {
class Image;
}

class GenericExtendedButton : public engine::Button {
public:
    static constexpr float PressScaleFactor = PressScaleAnimation::PressScaleFactor;

    // Optional; shown exactly while the button is disabled.
    engine::Ref<engine::Image> deactiveImage;

    float CurrentScaleFactor() const { return _pressScale.CurrentScaleFactor(); }

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeDescriptor<GenericExtendedButton>& d);

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    void ShowDeactiveImage(bool shown);

    PressScaleAnimation _pressScale;
};
