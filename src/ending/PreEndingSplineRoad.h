#pragma once
// The road piece before the ending area: a straight stretch filled with rows of breakable blocks,
// each block hiding a money stack. The number of rows grows with the levels fully finished (the
// configuration's PreEndingRoadDepth table, continued past its end, at most
// PreEndingRoadDepthMax); deeper rows have more health and more money. The piece stretches itself
// to hold its rows — a free run-in of PreEndingRoadInitialSpace, then one row every
// PreEndingRoadZForwardDistanceJump — and the road manager lays the road out again.
//
// How deep the character got, in rows, is the level's pre-ending score; the high score's sign
// stands at a row of it.

#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "runner/GenericSplineRoad.h"

#include <glm/glm.hpp>

#include <string>
#include <utility>
#include <vector>

class IAimable;
class PreEndingRoadBreakable;

class PreEndingSplineRoad : public GenericSplineRoad {
public:
    // Authored: a template of content/templates holding a PreEndingRoadBreakable, and the blocks
    // in a row.
    std::string breakableTemplate;
    int rowBreakableCount = 3;

    RoadRole Role() const override { return RoadRole::PreEnding; }
    void OnInitialize() override;
    void CollectAimables(std::vector<IAimable*>& aimables) const override;

    // (health, raw money) of the blocks of a row.
    static std::pair<int, int> GetBreakableHealthAndRawMoneyRewardForDepth(int depth);
    // The rows of a road after this many fully finished levels.
    static int DepthCountForFinishedLevels(int fullyFinishedLevelCount);

    // On the centre line at a row, in the world.
    glm::vec3 GetPositionForDepth(int depth) const;
    // The rows passed at a road distance of the whole road (a row counts once the distance is
    // past its far boundary), at most DepthCount; false, with 0, when the road manager cannot
    // place this piece.
    bool TryGetDepthIndexForRoadDistance(float roadDistance, int& depthIndex) const;

    // Row-major: block i of row d at i + d × rowBreakableCount; destroyed blocks read as gone.
    const std::vector<engine::Ref<PreEndingRoadBreakable>>& GetAllBreakables() const { return _breakables; }
    int DepthCount() const { return _depthCount; }
    float RowZDistanceBetweenBreakables() const { return _rowZDistanceBetweenBreakables; }
    float RoadStartGap() const { return _roadStartGap; }
    // Half a block's length.
    float BreakableTemplateZExtent() const { return _breakableTemplateZExtent; }

    static void Describe(engine::TypeDescriptor<PreEndingSplineRoad>& d);

private:
    void GeneratePreEndingRoadPath();
    // Moves the end of the path so that the piece is `length` long, then rebuilds.
    void StretchenRoad(float length);
    void CreateRow(int depth);
    // The row's distance from the start of the piece, to the middle of its blocks.
    float RowDistance(int depth) const;

    std::vector<engine::Ref<PreEndingRoadBreakable>> _breakables;
    int _depthCount = 0;
    float _rowZDistanceBetweenBreakables = 0.0f;
    float _roadStartGap = 0.0f;
    float _breakableTemplateZExtent = 0.0f;
};
