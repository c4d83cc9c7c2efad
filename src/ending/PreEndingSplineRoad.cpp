/*
 * Builds a straight road piece sized to its rows of blocks and answers questions about depth along
 * it. OnInitialize reads the configuration, reserves one slot per block, stretches the spline and
 * then creates the rows. Placement, GetPositionForDepth and TryGetDepthIndexForRoadDistance all
 * measure through RowDistance, so they agree on where a row is. Half a block's length is learnt
 * from the first block created, so row distances lack it until row 0 exists.
 */
#include "ending/PreEndingSplineRoad.h"

#include "combat/CombatConfigs.h"
#include "ending/PreEndingRoadBreakable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/GameContent.h"
#include "game/GameplayController.h"
#include "utilities/GenericUtilities.h"

#include <algorithm>
#include <cmath>

void PreEndingSplineRoad::Describe(engine::TypeDescriptor<PreEndingSplineRoad>& d) {
    d.Base<GenericSplineRoad>();
    d.Field("breakableTemplate", &PreEndingSplineRoad::breakableTemplate).TemplateName();
    d.Field("rowBreakableCount", &PreEndingSplineRoad::rowBreakableCount).Range(0, 20);
}

std::pair<int, int> PreEndingSplineRoad::GetBreakableHealthAndRawMoneyRewardForDepth(int depth) {
    const GameConfigs& configs = CombatConfigs::Get();
    return {GenericUtilities::GetContinousData(configs.PreEndingRoadBreakableHealth, depth),
            GenericUtilities::GetContinousData(configs.PreEndingRoadBreakableMoneyReward, depth)};
}

int PreEndingSplineRoad::DepthCountForFinishedLevels(int fullyFinishedLevelCount) {
    const GameConfigs& configs = CombatConfigs::Get();
    const int rows = GenericUtilities::GetContinousData(configs.PreEndingRoadDepth, fullyFinishedLevelCount);
    // The lower bound keeps a negative table result out of the unsigned slot count in
    // OnInitialize. With a maximum of 30, 35 rows give 30 and -2 gives 0.
    return std::max(std::min(rows, configs.PreEndingRoadDepthMax), 0);
}

void PreEndingSplineRoad::OnInitialize() {
    RefreshMesh();
    const GameConfigs& configs = CombatConfigs::Get();
    _depthCount = DepthCountForFinishedLevels(GameplayController::FullyFinishedLevelCount());
    _rowZDistanceBetweenBreakables = configs.PreEndingRoadZForwardDistanceJump;
    _roadStartGap = configs.PreEndingRoadInitialSpace;
    // The slots must exist before the rows are built, because CreateRow writes by index. Ten rows
    // of three blocks make 30 slots, and a negative block count makes none.
    _breakables.assign(static_cast<std::size_t>(_depthCount * std::max(rowBreakableCount, 0)), {});
    GeneratePreEndingRoadPath();
}

void PreEndingSplineRoad::GeneratePreEndingRoadPath() {
    // Done before the early return, so a piece without blocks still gets its full length. A gap of
    // 10 and 8 rows 5 apart give 10 + 5 × 8 = 50.
    StretchenRoad(_roadStartGap + _rowZDistanceBetweenBreakables * static_cast<float>(_depthCount));
    if (rowBreakableCount <= 0) return;
    for (int depth = 0; depth < _depthCount; ++depth) CreateRow(depth);
}

void PreEndingSplineRoad::StretchenRoad(float length) {
    engine::SplinePath& path = roadSpline();
    if (path.PointCount() < 2) return;
    // Positive when the piece must grow: a wanted 50 against a present 40 pushes the end 10
    // forward along its tangent. A wanted 30 gives -10, and the end slides 10 back along the
    // existing path.
    const float difference = length - GetLength(0.0f);
    const std::size_t last = path.PointCount() - 1;
    // A copy, so the moved end takes effect only through SetPoint, which has to come before the
    // mesh and road are rebuilt.
    engine::SplinePoint end = path.GetPoints()[last];
    if (difference <= 0.0f) {
        end.position = path.Evaluate(path.Travel(1.0, -difference, engine::SplinePath::Direction::Backward)).position;
    } else {
        end.position += path.Evaluate(1.0).forward * difference;
    }
    path.SetPoint(last, end);
    RefreshMesh();
    RoadRebuild();
}

float PreEndingSplineRoad::RowDistance(int depth) const {
    // With a gap of 10, a half length of 0.5 and rows 5 apart, row 0 is centred at 10.5 and row 2
    // at 20.5. The front of row 0 thus lies right at the end of the gap.
    return _roadStartGap + _breakableTemplateZExtent + _rowZDistanceBetweenBreakables * static_cast<float>(depth);
}

void PreEndingSplineRoad::CreateRow(int depth) {
    const GameContent* content = GameContent::Active();
    if (!content) return;
    // The stretch is straight: every row lies across the entry's direction, in the piece's frame.
    const engine::SplineSample entry = roadSpline().Evaluate(0.0);
    const glm::vec3 forward = glm::normalize(entry.forward);
    // Needs a forward that is not vertical, as the cross product would otherwise be zero and have
    // no direction.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward));
    const glm::quat rotation = engine::Transform::LookRotation(forward, glm::vec3(0.0f, 1.0f, 0.0f));
    const float width = entry.size;
    const auto [health, money] = GetBreakableHealthAndRawMoneyRewardForDepth(depth);
    // The deepest row index is one less than the maximum count, so that row gets a tint fraction
    // of 1. At least 1, to keep the division below valid when the maximum is 1 or less.
    const int maxDepth = std::max(CombatConfigs::Get().PreEndingRoadDepthMax - 1, 1);
    const int n = rowBreakableCount;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* object = content->Templates().Instantiate(breakableTemplate, scene(), &transform());
        auto* block = object ? object->GetComponent<PreEndingRoadBreakable>() : nullptr;
        if (!block) {
            engine::Log::Error("pre-ending road \"{}\": the template \"{}\" has no PreEndingRoadBreakable",
                               gameObject().name(), breakableTemplate);
            if (object) scene().Destroy(*object);
            // Gives up on this row only. Its unfilled slots stay empty, and CollectAimables skips
            // them.
            return;
        }
        // Must come before the first RowDistance call below, which already places this very block.
        if (depth == 0 && i == 0) _breakableTemplateZExtent = block->objectLength * 0.5f;
        const float a = block->objectWidth;
        // The free width is split into n + 1 equal gaps, the two road edges included. A width of
        // 10 with three blocks 2 wide gives (10 - 6) / 4 = 1, which puts the centres at 2, 5 and 8
        // from the left edge.
        const float gap = (width - a * static_cast<float>(n)) / static_cast<float>(n + 1);
        const glm::vec3 left = entry.position - right * (width * 0.5f) + forward * RowDistance(depth);
        object->transform().SetLocalPosition(left + right * (gap * static_cast<float>(i + 1) + a * (static_cast<float>(i) + 0.5f)));
        object->transform().SetLocalRotation(rotation);
        block->Initialize(health, static_cast<float>(money));
        block->ApplyDepthTint(static_cast<float>(depth) / static_cast<float>(maxDepth));
        _breakables[static_cast<std::size_t>(i + depth * n)].Reset(block);
    }
}

// The depth is not clamped: a row past the last one gives a point further along the same straight
// line.
glm::vec3 PreEndingSplineRoad::GetPositionForDepth(int depth) const {
    const engine::SplineSample entry = roadSpline().Evaluate(0.0);
    return transform().TransformPoint(entry.position + glm::normalize(entry.forward) * RowDistance(depth));
}

bool PreEndingSplineRoad::TryGetDepthIndexForRoadDistance(float roadDistance, int& depthIndex) const {
    depthIndex = 0;
    const std::optional<float> entryDistance = NetRoadDistanceRequest(GetEntryPoint());
    if (!entryDistance) return false;
    const float into = roadDistance - *entryDistance;
    // A row's far boundary lies half a row spacing behind its centre and counts as passed when
    // just reached. With centres at 10.5 and 15.5 and a spacing of 5, the boundaries are 13 and
    // 18, so 17 into the piece gives 1 and 18 gives 2.
    while (depthIndex < _depthCount &&
           RowDistance(depthIndex) + 0.5f * _rowZDistanceBetweenBreakables <= into) {
        ++depthIndex;
    }
    return true;
}

// Appends to the caller's list without clearing it. The pointers are not owning, so they hold only
// while the blocks exist.
void PreEndingSplineRoad::CollectAimables(std::vector<IAimable*>& aimables) const {
    for (const auto& ref : _breakables) {
        PreEndingRoadBreakable* block = ref.get();
        if (block && block->IsAlive()) aimables.push_back(block);
    }
}
