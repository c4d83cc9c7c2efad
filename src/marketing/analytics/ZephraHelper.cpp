/*
 * Copies the game's parameter bag group by group into the engine's parameter type, leaving the
 * source untouched.
 */
#include "marketing/analytics/ZephraHelper.h"

#include "marketing/Parameters.h"

namespace VantorGames::Marketing::Analytics {

std::optional<engine::AnalyticsParameters> ZephraHelper::ConvertForZephra(const Parameters* parameters) {
    // Keeps "no bag" distinct from "an empty bag", so callers can choose between passing null and
    // substituting an empty object.
    if (!parameters) return std::nullopt;
    engine::AnalyticsParameters converted;
    converted.texts = parameters->stringVals();
    converted.integers = parameters->intVals();
    converted.floats = parameters->doubleVals();
    converted.customData = parameters->customData();
    return converted;
}

}  // namespace VantorGames::Marketing::Analytics
