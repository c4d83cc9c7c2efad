/*
 * Turns a road distance and a sideways offset into a world pose, using the road manager of the
 * nearest enclosing level. Changing a field moves nothing by itself; the pose is worked out afresh
 * on each UpdateTransform call.
 */
#include "runner/RunnerLevelObjectTransform.h"

#include "engine/core/GameObject.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"

#include <algorithm>

void RunnerLevelObjectTransform::Describe(engine::TypeDescriptor<RunnerLevelObjectTransform>& d) {
    d.Field("roadDistance", &RunnerLevelObjectTransform::roadDistance).Required().Range(0.0, 100000.0);
    d.Field("roadOffset", &RunnerLevelObjectTransform::roadOffset).Range(-1.0, 1.0);
    d.Field("objectWidth", &RunnerLevelObjectTransform::objectWidth).Range(0.0, 100.0);
    d.Field("objectLength", &RunnerLevelObjectTransform::objectLength).Range(0.0, 100.0);
}

RunnerLevel* RunnerLevelObjectTransform::ParentRunnerLevel() const {
    return gameObject().GetComponentInParent<RunnerLevel>();
}

void RunnerLevelObjectTransform::UpdateTransform() {
    RunnerLevel* level = ParentRunnerLevel();
    RoadManager* roads = level ? level->roadManager() : nullptr;
    if (!roads || roads->Roads().empty()) return;
    roadOffset = std::clamp(roadOffset, -1.0f, 1.0f);
    // Two lookups are needed: the first yields the road point that can limit the offset for
    // objectWidth, the second the point at that limited offset. The limited value stays local, so
    // roadOffset keeps the authored wish and a later change of width starts from it.
    const RoadPoint widthPoint = roads->GetRoadPoint(roadDistance, roadOffset);
    const float placementOffset = widthPoint.ClampOffsetForWidth(roadOffset, objectWidth);
    const RoadPoint point = roads->GetRoadPoint(roadDistance, placementOffset);
    transform().SetPositionAndRotation(point.Position, point.Rotation);
}
