/*
 * Asks the rectangle for the local point and, when it has none to give, logs the screen position
 * and returns the caller's default.
 */
#include "ui/UIUtilities.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

glm::vec2 UIUtilities::CalculateAnchoredPosition(const engine::RectTransform& parent, glm::vec2 screenPosition,
                                                 glm::vec2 defaultPosition) {
    if (auto local = parent.ScreenPointToLocalPoint(screenPosition)) return *local;
    engine::Log::Error("CalculateAnchoredPosition failed for position ({}, {})", screenPosition.x, screenPosition.y);
    return defaultPosition;
}
