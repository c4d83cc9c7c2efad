#pragma once
// One statistic of a gun offer: the current value, an arrow, and the offered value, which is
// coloured as a gain when it is higher (or when there is no current gun at all). A statistic
// that either level lacks hides its line.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

namespace engine {
class Text;
}

class PopupStatInfoLine : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::Text> previousValueText;
    engine::Ref<engine::Text> nextValueText;
    engine::Color sameValueColor = engine::Color::White();
    engine::Color higherValueColor = engine::Color::White();

    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

    // Values in the single-digit-safe format ("20", "49.6"); "0" for the previous one when
    // there is no current gun.
    void SetValues(bool isHidden, bool isPreviousEmpty, float previousRealValue, float nextRealValue);

    static void Describe(engine::TypeDescriptor<PopupStatInfoLine>& d);

private:
    bool _isInitialized = false;
};
