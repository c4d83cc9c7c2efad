/*
 * Fills one line of the statistics block, writing both values and colouring the offered one;
 * either text may be left out.
 */
#include "offers/PopupStatInfoLine.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "utilities/GenericUtilities.h"

#include <limits>

void PopupStatInfoLine::SetValues(bool isHidden, bool isPreviousEmpty, float previousRealValue, float nextRealValue) {
    gameObject().SetActive(!isHidden);
    if (engine::Text* previous = previousValueText.get()) {
        previous->SetText(isPreviousEmpty ? "0" : GenericUtilities::GetSingleDigitSafeFormatString(previousRealValue));
    }
    if (engine::Text* next = nextValueText.get()) {
        next->SetText(GenericUtilities::GetSingleDigitSafeFormatString(nextRealValue));
        // The raw values are compared, not the texts, and the threshold is the smallest positive
        // float. From 20 to 20.5 takes the higher colour; 20 to 20 and 20 to 19 both take the
        // same-value colour, so a loss has no colour of its own.
        const bool isHigher =
            isPreviousEmpty || nextRealValue - previousRealValue > std::numeric_limits<float>::denorm_min();
        next->SetColor(isHigher ? higherValueColor : sameValueColor);
    }
}

void PopupStatInfoLine::Describe(engine::TypeDescriptor<PopupStatInfoLine>& d) {
    d.Field("previousValueText", &PopupStatInfoLine::previousValueText);
    d.Field("nextValueText", &PopupStatInfoLine::nextValueText);
    d.Field("sameValueColor", &PopupStatInfoLine::sameValueColor);
    d.Field("higherValueColor", &PopupStatInfoLine::higherValueColor);
}
