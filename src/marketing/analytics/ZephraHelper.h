#pragma once
// Turns the game's parameter bag into the publisher SDK's parameter object.

#include "engine/services/AnalyticsParameters.h"

#include <optional>

namespace VantorGames::Marketing {
class Parameters;
}

namespace VantorGames::Marketing::Analytics {

class ZephraHelper {
public:
    // Absent for an absent bag; otherwise every text, then integer, then floating entry in the
    // order its key was first set, then the custom text.
    static std::optional<engine::AnalyticsParameters> ConvertForZephra(const Parameters* parameters);
};

}  // namespace VantorGames::Marketing::Analytics
