#pragma once
// The road before the ending area, as the game flow sees it: rows of breakable blocks at depth
// indexes along it. The rows themselves come with the breakable road; until then the road has
// no rows, so no distance lies at a depth and no high score is ever recorded on it.

#include "runner/GenericSplineRoad.h"

#include <glm/glm.hpp>

class PreEndingSplineRoad : public GenericSplineRoad {
public:
    RoadRole Role() const override { return RoadRole::PreEnding; }

    // The row at a road distance; false off the rows.
    bool TryGetDepthIndexForRoadDistance(float /*distance*/, int& depthIndex) const {
        depthIndex = -1;
        return false;
    }
    // On the centre line at a row.
    glm::vec3 GetPositionForDepth(int /*depth*/) const { return GetEntryPoint().Position; }
};
