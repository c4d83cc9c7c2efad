#pragma once
// Lines both sides of a level's road with decoration: one decoration per `forwardInterval` of
// road, a random template each, evenly spread by road distance from the start (never past the
// end), `sideDistance` beyond the road edge, with optional jitter along and across the road and
// a random height. Made when a level is prepared, destroyed when it is unloaded.
//
// So the road neither starts nor stops in mid-air, the same preparation lays a plain stretch of
// road `approachLength` long before the first piece (behind the runner at the start, under the
// menu) and `runOutLength` past the last one, both from `roadExtensionTemplate`: scenery only,
// not part of the level's roads, so no distance or stage changes.
//
// A level's theme (LevelThemeConfigs) is put on first: its decoration templates replace the
// authored ones for that level, and its sky and fog colours go onto the main camera; a level
// without a theme gets the authored templates and the camera's first colours back.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumDescriptor.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/gtc/quaternion.hpp>

#include <optional>
#include <string>
#include <vector>

class RoadManager;
struct RoadPoint;
struct LevelThemeConfigs;

class EnvironmentManager : public engine::Component {
public:
    enum class Placement { Left = 1, Right = 2, Both = 3 };
    // A side never takes more, however long the road is for the interval: beyond that the
    // decorations stand further apart.
    static constexpr int MaxDecorationsPerSide = 1000;

    // Templates of content/templates.
    std::vector<std::string> environmentAssetTemplates;
    Placement placement = Placement::Both;
    float forwardInterval = 10;
    float sideDistance = 3;
    float heightMin = 0;
    float heightMax = 0;
    // 0: no jitter.
    float forwardIntervalRandomness = 0;
    float sideDistanceRandomness = 0;
    // A straight road piece one unit long ending at its origin (points from z = −1 to 0), as
    // wide as `roadExtensionWidth`; empty: no extensions.
    std::string roadExtensionTemplate;
    float roadExtensionWidth = 6;
    float approachLength = 0;
    float runOutLength = 0;

    void Initialize();
    // Null puts the authored look back.
    void ApplyTheme(const LevelThemeConfigs* theme);
    bool IsInitialized() const { return _isInitialized; }
    void GenerateEnvironmentAssets(const RoadManager& roadManager);
    // Moves `count` decorations of the list, from `startingListIndex` on, to one side.
    void PlaceEnvironmentAssets(const RoadManager& roadManager, Placement side, int count, int startingListIndex);
    void DestroyEnvironmentAssets();

    const std::vector<engine::Ref<engine::GameObject>>& EnvironmentAssets() const { return _environmentAssets; }
    // The stretches before the start and past the end, when made.
    const std::vector<engine::Ref<engine::GameObject>>& RoadExtensions() const { return _roadExtensions; }

    static void Describe(engine::TypeDescriptor<EnvironmentManager>& d);

    friend void DescribeEnum(engine::EnumDescriptor<Placement>& d) {
        d.Value("Left", Placement::Left).Value("Right", Placement::Right).Value("Both", Placement::Both);
    }

private:
    void GenerateRoadExtensions(const RoadManager& roadManager);
    // A stretch `length` long that ends at `point` and runs back along `away`.
    void PlaceRoadExtension(const RoadPoint& point, const glm::quat& away, float length);

    std::vector<engine::Ref<engine::GameObject>> _environmentAssets;
    std::vector<engine::Ref<engine::GameObject>> _roadExtensions;
    // The look before any theme, taken by Initialize() and by the first theme put on.
    std::vector<std::string> _authoredTemplates;
    struct Sky {
        engine::Color top;
        engine::Color bottom;
        engine::Color fog;
    };
    std::optional<Sky> _authoredSky;
    bool _isInitialized = false;
};
