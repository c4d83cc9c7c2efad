/*
 * Dresses a road in two steps: decorations are first created into one list, then moved into place
 * by index, while plain stretches are laid at the road's two ends. Initialize has to come first,
 * as it records the templates ApplyTheme falls back to, and ApplyTheme has to come before
 * generation, which picks from the list it leaves. Generation appends to both lists, so
 * DestroyEnvironmentAssets must empty them before the next road is dressed.
 */
#include "game/EnvironmentManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/GameContent.h"
#include "runner/GenericSplineRoad.h"
#include "game/LevelThemeConfigs.h"
#include "runner/RoadManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Jitter built on this takes one of two values, a full step either way, with nothing in between.
float RandomSign() { return engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f; }

}  // namespace

// Run before any theme: called later, it would record a theme's templates as the authored ones.
// Clearing drops the references without destroying their objects.
void EnvironmentManager::Initialize() {
    _environmentAssets.clear();
    _authoredTemplates = environmentAssetTemplates;
    _isInitialized = true;
}

void EnvironmentManager::ApplyTheme(const LevelThemeConfigs* theme) {
    // A theme that brings no templates keeps the authored ones, so it can change the sky alone.
    environmentAssetTemplates =
        theme && !theme->environmentAssetTemplates.empty() ? theme->environmentAssetTemplates : _authoredTemplates;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    // Saved once, before the first overwrite below; saving on each call would record the previous
    // theme's colours as authored.
    if (!_authoredSky) _authoredSky = Sky{camera->skyTopColor, camera->skyBottomColor, camera->fogColor};
    const Sky sky = theme ? Sky{theme->skyboxColorTop, theme->skyboxColorBottom, theme->fogColor} : *_authoredSky;
    camera->skyTopColor = sky.top;
    camera->skyBottomColor = sky.bottom;
    camera->fogColor = sky.fog;
}

void EnvironmentManager::GenerateEnvironmentAssets(const RoadManager& roadManager) {
    // Comes before the checks below, so a road left without decorations still gets its end
    // stretches.
    GenerateRoadExtensions(roadManager);
    // The interval is a divisor further down, hence the early exit near zero.
    if (std::abs(forwardInterval) < 0.000001f) {
        engine::Log::Warning("Forward Interval is zero which leads NaN issue");
        return;
    }
    const GameContent* content = GameContent::Active();
    if (!content || environmentAssetTemplates.empty()) {
        engine::Log::Warning("no decoration templates: the road stays bare");
        return;
    }
    // In double: a long road over a tiny interval is beyond any int.
    const double wanted = std::floor(static_cast<double>(roadManager.TotalRoadLength()) / forwardInterval);
    if (wanted > MaxDecorationsPerSide) {
        engine::Log::Warning("a road of {} over an interval of {} would take {} decorations a side; {} are spread over it",
                             roadManager.TotalRoadLength(), forwardInterval, wanted, MaxDecorationsPerSide);
    }
    // A negative interval or a broken length (NaN) gives none.
    const int perSide = wanted >= 1 ? static_cast<int>(std::min<double>(wanted, MaxDecorationsPerSide)) : 0;
    const int count = placement == Placement::Both ? 2 * perSide : perSide;
    for (int i = 0; i < count; ++i) {
        const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(environmentAssetTemplates.size())));
        engine::GameObject* decoration = content->Templates().Instantiate(environmentAssetTemplates[pick], scene(), &transform());
        // A null result would still take a slot, which keeps the index ranges below in step with
        // the count.
        _environmentAssets.emplace_back(decoration);
    }
    if (placement == Placement::Both) {
        // With 9 a side, the left takes entries 0 to 8 and the right 9 to 17.
        PlaceEnvironmentAssets(roadManager, Placement::Left, count / 2, 0);
        PlaceEnvironmentAssets(roadManager, Placement::Right, count - count / 2, count / 2);
    } else {
        PlaceEnvironmentAssets(roadManager, placement, count, 0);
    }
}

void EnvironmentManager::PlaceEnvironmentAssets(const RoadManager& roadManager, Placement side, int count,
                                                int startingListIndex) {
    const float totalLength = roadManager.TotalRoadLength();
    // Edited the wrong way round, the range still means what was meant.
    const auto [low, high] = std::minmax(heightMin, heightMax);
    for (int i = 0; i < count; ++i) {
        // Spacing is length over count, not the interval: 95 over 9 puts them about 10.6 apart,
        // from 0. With randomness 0.5 and interval 10 the jitter is 2.5 either way.
        const float distance = totalLength * static_cast<float>(i) / static_cast<float>(count) +
                               forwardIntervalRandomness * RandomSign() * forwardInterval * 0.5f;
        const RoadPoint point = roadManager.GetRoadPoint(distance, 0.0f);
        const glm::vec3 outward = side == Placement::Right ? point.Right : -point.Right;
        // Measured from the road's middle: width 6 and side distance 3 give 6 outward. Randomness
        // 0.5 then shifts that by 0.75 towards or away from the road.
        glm::vec3 position = point.Position + outward * (point.RoadWidth * 0.5f + sideDistance) +
                             sideDistanceRandomness * RandomSign() * (sideDistance * 0.5f) * point.Right;
        position.y += engine::Random::Range(low, high);
        const auto index = static_cast<std::size_t>(startingListIndex + i);
        // Guards callers that ask for more entries than the list holds.
        if (index >= _environmentAssets.size()) return;
        if (engine::GameObject* decoration = _environmentAssets[index].get()) decoration->transform().SetPosition(position);
    }
}

void EnvironmentManager::GenerateRoadExtensions(const RoadManager& roadManager) {
    const GameContent* content = GameContent::Active();
    if (!content || roadExtensionTemplate.empty() || roadManager.Roads().empty()) return;
    const RoadPoint start = roadManager.GetRoadPoint(0.0f, 0.0f);
    const RoadPoint end = roadManager.GetRoadPoint(roadManager.TotalRoadLength(), 0.0f);
    // The template runs from z = −1 up to its origin: as it is before the start, turned round
    // past the end.
    if (approachLength > 0.0f && start.Road) PlaceRoadExtension(start, start.Rotation, approachLength);
    if (runOutLength > 0.0f && end.Road) {
        // The half turn about the vertical axis makes the piece run onward from the end instead of
        // back over the road.
        PlaceRoadExtension(end, end.Rotation * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)), runOutLength);
    }
}

// Relies on the caller having checked that content is active and the template is named.
void EnvironmentManager::PlaceRoadExtension(const RoadPoint& point, const glm::quat& away, float length) {
    engine::GameObject* piece = GameContent::Active()->Templates().Instantiate(roadExtensionTemplate, scene(), &transform());
    if (!piece) return;
    _roadExtensions.emplace_back(piece);
    // A road 9 wide with a template 6 wide scales by 1.5; an unset width on either side keeps the
    // template's own.
    const float widthScale = roadExtensionWidth > 0.0f && point.RoadWidth > 0.0f ? point.RoadWidth / roadExtensionWidth : 1.0f;
    piece->transform().SetPositionAndRotation(point.Position, away);
    piece->transform().SetLocalScale({widthScale, 1.0f, length});
    // Comes after the transform is final, so the refresh sees the new scale.
    if (auto* road = piece->GetComponent<GenericSplineRoad>()) road->RefreshMesh();
}

void EnvironmentManager::DestroyEnvironmentAssets() {
    // References that no longer lead to an object are skipped, then both lists are emptied for the
    // next generation.
    for (auto& decoration : _environmentAssets) {
        if (engine::GameObject* object = decoration.get()) scene().Destroy(*object);
    }
    _environmentAssets.clear();
    for (auto& piece : _roadExtensions) {
        if (engine::GameObject* object = piece.get()) scene().Destroy(*object);
    }
    _roadExtensions.clear();
}

// The lower bound of 0.1 on the interval keeps described values clear of the near-zero exit in
// generation.
void EnvironmentManager::Describe(engine::TypeDescriptor<EnvironmentManager>& d) {
    d.Field("environmentAssetTemplates", &EnvironmentManager::environmentAssetTemplates).TemplateName();
    d.Field("placement", &EnvironmentManager::placement);
    d.Field("forwardInterval", &EnvironmentManager::forwardInterval).Range(0.1, 1000);
    d.Field("sideDistance", &EnvironmentManager::sideDistance);
    d.Field("heightMin", &EnvironmentManager::heightMin);
    d.Field("heightMax", &EnvironmentManager::heightMax);
    d.Field("forwardIntervalRandomness", &EnvironmentManager::forwardIntervalRandomness);
    d.Field("sideDistanceRandomness", &EnvironmentManager::sideDistanceRandomness);
    d.Field("roadExtensionTemplate", &EnvironmentManager::roadExtensionTemplate);
    d.Field("roadExtensionWidth", &EnvironmentManager::roadExtensionWidth).Range(0.0, 1000.0);
    d.Field("approachLength", &EnvironmentManager::approachLength).Range(0.0, 10000.0);
    d.Field("runOutLength", &EnvironmentManager::runOutLength).Range(0.0, 10000.0);
}
