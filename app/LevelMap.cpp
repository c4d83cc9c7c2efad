/*
 * Draws one level as a top-down picture: the road is cut into columns of equal length, laid side
 * by side from left to right, each read from bottom to top. Draw checks the level number against
 * the content, then builds the real game scene on a temporary save that starts at that level and
 * steps it until the level rests in its menu. The road is then sampled into points, which feed
 * both the column layout and the distance marks, and text labels are added to the scene itself.
 * One orthographic camera visits the columns in turn, and its tiles are copied into a single
 * image, saved after the scene has quit.
 */
#include "LevelMap.h"

#include "MainSceneBuilder.h"

#include "combat/EnemyObstacle.h"
#include "combat/Health.h"
#include "combat/IAimable.h"
#include "combat/ObstacleBase.h"
#include "combat/RoadBreakableObstacle.h"
#include "ending/EndingAreaBase.h"
#include "ending/PreEndingRoadBreakable.h"
#include "ending/PreEndingSplineRoad.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/WorldText.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/save/SqliteStore.h"
#include "game/GameContent.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/PlayerPrefKeys.h"
#include "gates/MathGateSub.h"
#include "minigame/MiniGameChipItem.h"
#include "runner/MiniGameBase.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>


#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// The longest stretch of road a column may show; Plan usually settles on a shorter one so that the
// columns come out even.
constexpr float kStretchMetres = 60.0f;
// Free space around the road on each side of a column. The distance marks stand 1.8 m outside the
// road's edge, so a smaller margin could cut them off.
constexpr float kMarginMetres = 3.0f;
// The scale in both directions: a column 50 m long, margins included, becomes a tile 900 pixels
// high.
constexpr float kPixelsPerMetre = 18.0f;
// A level is built and laid out within a few frames; this is a generous bound.
constexpr int kMaxSettleFrames = 600;
// Half a second at the fixed step of 1/60 s.
constexpr int kSettledFrames = 30;
// Lifts the labels above the road and what stands on it; seen from straight above, the lift does
// not move them on the map.
constexpr float kLabelHeight = 4.0f;
// Height of the camera over y = 0. With the near plane at 1 and the far plane at twice this
// height, it sees from y = 199 down to y = -200.
constexpr float kCameraHeight = 200.0f;

// The layout works on the ground plane, so slopes in the road do not count toward lengths or
// directions.
glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

// The map's right for a flat `up`: a quarter turn of the same length, so a unit `up` gives a unit
// result. Up (0,0,1) gives (1,0,0).
glm::vec3 Right(const glm::vec3& up) { return {up.z, 0.0f, -up.x}; }

// The road of the level, a sample a metre along each piece, in driving order.
std::vector<LevelMap::RoadSample> SampleRoad(const RoadManager& roads) {
    std::vector<LevelMap::RoadSample> samples;
    for (const engine::Ref<RoadBase>& ref : roads.Roads()) {
        const RoadBase* road = ref.get();
        if (!road) continue;
        const float length = road->GetLength(0.0f);
        // Rounded up, so samples are never more than about a metre apart: a piece of 10.4 m gets
        // 11 steps and 12 samples, 0.95 m apart. At least one step keeps the division below from
        // dividing by zero on an empty piece.
        const int steps = std::max(1, static_cast<int>(std::ceil(length)));
        for (int i = 0; i <= steps; ++i) {
            const RoadPoint point = road->GetPoint(length * static_cast<float>(i) / static_cast<float>(steps), 0.0f);
            samples.push_back({point.Position, point.RoadWidth * 0.5f});
        }
    }
    return samples;
}

// Puts texts into the scene as world objects under one parent, so the map's camera draws them
// together with the level. It holds references only, so the scene and the parent must outlive it.
class Labeller {
public:
    Labeller(engine::Scene& scene, engine::GameObject& parent) : _scene(scene), _parent(parent) {}

    void Add(const glm::vec3& at, const std::string& text, engine::Color color, float size,
             engine::VerticalAlignment vertical = engine::VerticalAlignment::Middle) {
        engine::GameObject& object = _scene.CreateGameObject("MapLabel", &_parent.transform());
        object.transform().SetPosition({at.x, at.y + kLabelHeight, at.z});
        auto& label = object.AddComponent<engine::WorldText>();
        label.text = text;
        label.fontSize = size;
        label.color = color;
        label.outlineWidth = 0.18f;
        label.outlineColor = {0.05f, 0.05f, 0.08f, 1.0f};
        label.vertical = vertical;
    }

private:
    engine::Scene& _scene;
    engine::GameObject& _parent;
};

// "PowerMathGateType" reads "Power" on the map.
std::string ShortGateName(std::string name) {
    // The longer suffix has to be tried first: "PowerMathGateType" also ends in "GateType" and
    // would otherwise come out as "PowerMath". A name that is nothing but the suffix is kept
    // whole, so the label is never empty because of the cut.
    for (const std::string_view suffix : {"MathGateType", "GateType"}) {
        if (name.size() > suffix.size() && name.ends_with(suffix)) return name.substr(0, name.size() - suffix.size());
    }
    return name;
}

// The full health rounded to a whole number, 12.5 giving "13"; empty when the target has no health
// object, which callers can use to leave the number out.
std::string HealthText(const IAimable& target) {
    const ::Health* health = target.GetHealth();
    return health ? fmt::format("{}", static_cast<long long>(std::lround(health->MaxHealth()))) : std::string();
}

// Must run once the level is laid out, since the labels take the objects' positions at this moment
// and do not follow them afterwards.
void LabelLevel(engine::Scene& scene, RunnerLevel& level, const std::vector<LevelMap::RoadSample>& road, int readable,
                int levelId) {
    engine::GameObject& labels = scene.CreateGameObject("MapLabels");
    Labeller add(scene, labels);
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const engine::Color good{0.55f, 0.95f, 0.6f, 1.0f};
    const engine::Color bad{1.0f, 0.5f, 0.45f, 1.0f};
    const engine::Color note{1.0f, 0.88f, 0.35f, 1.0f};
    engine::GameObject& root = level.gameObject();
    for (MathGateSub* panel : root.GetComponentsInChildren<MathGateSub>()) {
        // The operation big above the panel's place, the stat small under it.
        const std::string operation = MathGateSub::CreateOperationReadableText(panel->Operation, panel->OperationNumber);
        // Colours both the operation and the stat name, so a panel reads as a gain or a loss at a
        // glance. A hidden panel still shows its operation, marked with a leading "?".
        const engine::Color color = MathGateSub::IsPositiveOperation(panel->Operation) ? good : bad;
        const glm::vec3 at = panel->transform().position();
        add.Add(at, (panel->IsHidden ? "?" : "") + operation, color, 1.1f, engine::VerticalAlignment::Bottom);
        add.Add(at, ShortGateName(panel->GateType), color, 0.62f, engine::VerticalAlignment::Top);
    }
    for (ObstacleBase* obstacle : root.GetComponentsInChildren<ObstacleBase>()) {
        // The first matching cast names the obstacle; one that is neither an enemy nor a block
        // falls through to "obstacle". With 40 health a block reads "block 40", and without health
        // just "block".
        const char* kind = dynamic_cast<EnemyObstacle*>(obstacle)          ? "enemy"
                           : dynamic_cast<RoadBreakableObstacle*>(obstacle) ? "block"
                                                                            : "obstacle";
        const auto* target = dynamic_cast<const IAimable*>(obstacle);
        const std::string health = target ? HealthText(*target) : std::string();
        add.Add(obstacle->transform().position(), health.empty() ? kind : fmt::format("{} {}", kind, health), bad, 0.9f);
    }
    for (PreEndingRoadBreakable* block : root.GetComponentsInChildren<PreEndingRoadBreakable>()) {
        add.Add(block->transform().position(), HealthText(*block), white, 1.0f);
    }
    for (MiniGameChipItem* chip : root.GetComponentsInChildren<MiniGameChipItem>()) {
        add.Add(chip->transform().position(), "chip", note, 0.8f);
    }
    for (MiniGameBase* miniGame : root.GetComponentsInChildren<MiniGameBase>()) {
        add.Add(miniGame->transform().position(), "MINI GAME", note, 2.0f);
    }
    for (PreEndingSplineRoad* preEnding : root.GetComponentsInChildren<PreEndingSplineRoad>()) {
        add.Add(preEnding->GetEntryPoint().Position, fmt::format("PRE-ENDING\n{} rows", preEnding->DepthCount()), note, 1.6f);
    }
    for (EndingAreaBase* ending : root.GetComponentsInChildren<EndingAreaBase>()) {
        add.Add(ending->GetEntryPoint().Position, "ENDING", note, 2.2f);
    }
    if (!road.empty()) {
        add.Add(road.front().centre, fmt::format("LEVEL {} (id {})", readable, levelId), white, 1.3f,
                engine::VerticalAlignment::Bottom);
        // A distance mark every 20 m, beside the road's left edge.
        for (std::size_t i = 20; i < road.size(); i += 20) {
            // The road's direction here, taken from the samples on either side. Starting at 20
            // keeps i - 1 valid, and the min keeps i + 1 inside on the last sample. Should the two
            // coincide, the fallback avoids normalizing a zero vector.
            const glm::vec3 along = Flat(road[std::min(i + 1, road.size() - 1)].centre - road[i - 1].centre);
            const glm::vec3 up = glm::length(along) > 1e-4f ? glm::normalize(along) : glm::vec3(0, 0, 1);
            add.Add(road[i].centre - Right(up) * (road[i].halfWidth + 1.8f), fmt::format("{}m", i), white, 0.75f);
        }
    }
}

// A save folder of its own, starting at the level, gone when the map is drawn.
class ThrowAwaySave {
public:
    // The process id in the folder's name keeps maps drawn at the same time apart. Anything left
    // under that name is removed first, so the level index is written into an empty save.
    explicit ThrowAwaySave(int levelIndex) {
        _folder = std::filesystem::temp_directory_path() / fmt::format("volleyrun-map-{}-{}", ::getpid(), levelIndex);
        std::filesystem::remove_all(_folder);
        engine::SqliteStore store(_folder);
        // The index counts from 0. The store is local to the constructor, so it is gone before the
        // scene opens the same folder.
        store.SetInt(PlayerPrefKeys::LinearLevelIndex, levelIndex);
    }
    // Uses the overload that reports through an error code, because an exception leaving a
    // destructor would end the program.
    ~ThrowAwaySave() {
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    const std::filesystem::path& Folder() const { return _folder; }

private:
    std::filesystem::path _folder;
};

}  // namespace

// Splits the samples into columns and finds each one's centre and up direction, plus one size
// shared by them all. It counts a metre per sample step and needs no scene. An empty road gives a
// layout without columns.
LevelMap::Layout LevelMap::Plan(const std::vector<RoadSample>& road, float stretch, float margin) {
    Layout layout;
    if (road.empty()) return layout;
    // As few columns as `stretch` allows, all of one length, so that no column is left nearly empty.
    const std::size_t metres = road.size() - 1;
    const std::size_t limit = std::max<std::size_t>(1, static_cast<std::size_t>(stretch));
    // Both divisions round up. A road of 131 samples has 130 steps: with a limit of 60 that makes
    // 3 columns, and then 44 steps per column, covering 0-44, 44-88 and 88-130. The lower bound of
    // 1 keeps a single-sample road from dividing by zero.
    const std::size_t count = std::max<std::size_t>(1, (metres + limit - 1) / limit);
    const std::size_t perColumn = std::max<std::size_t>(1, (metres + count - 1) / count);
    stretch = static_cast<float>(perColumn);
    layout.length = stretch + 2.0f * margin;
    float halfWidth = 0.0f;
    glm::vec3 up{0.0f, 0.0f, 1.0f};
    for (std::size_t first = 0; first < road.size(); first += perColumn) {
        // The last sample of a column is also the first of the next, so the road continues without
        // a missing metre between them.
        const std::size_t last = std::min(first + perColumn, road.size() - 1);
        const glm::vec3 along = Flat(road[last].centre - road[first].centre);
        // A column's up is the straight line from its first sample to its last, so a bend inside
        // it shows as a bend. When the two ends meet, the previous column's direction is kept.
        if (glm::length(along) > 1e-3f) up = glm::normalize(along);
        const glm::vec3 right = Right(up);
        // The stretch's extent in the column's own axes, both road edges included.
        float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
        for (std::size_t i = first; i <= last; ++i) {
            for (const float side : {-1.0f, 1.0f}) {
                const glm::vec3 p = Flat(road[i].centre) + right * (side * road[i].halfWidth);
                minX = std::min(minX, glm::dot(p, right));
                maxX = std::max(maxX, glm::dot(p, right));
                minY = std::min(minY, glm::dot(p, up));
                maxY = std::max(maxY, glm::dot(p, up));
            }
        }
        // The widest column sets the width for all, because the tiles share one canvas and one
        // scale.
        halfWidth = std::max(halfWidth, (maxX - minX) * 0.5f);
        // The stretch starts at the column's bottom edge, whatever its length.
        const float midX = (minX + maxX) * 0.5f;
        // The centre lies half a full stretch above the first sample, even for a shorter last
        // column; the margin is then left free below that sample.
        const float bottom = glm::dot(Flat(road[first].centre), up);
        layout.columns.push_back({right * midX + up * (bottom + stretch * 0.5f), up});
        // Needed when the steps divide evenly: with 120 steps in columns of 60, the next round
        // would start at the last sample and add a column holding nothing else.
        if (last == road.size() - 1) break;
    }
    layout.width = 2.0f * (halfWidth + margin);
    return layout;
}

// Returns 0 once the picture is saved and 1 on failure. After the scene is built, each way out
// calls Quit on it first.
int LevelMap::Draw(const AppOptions& options, platform::DesktopPlatform& desktop) {
    // Which levels there are, and the check that the content loads at all, before any window.
    int levelId = -1;
    {
        // The registry and content live only in this block, so they are gone before the scene is
        // built; only the level's ID is carried out.
        engine::TypeRegistry registry;
        try {
            GameContent content(GameContent::ResolveFolder(options.contentDir), registry);
            const auto& levels = content.Levels();
            if (options.levelMap > static_cast<int>(levels.size())) {
                engine::Log::Error("--level-map {}: the content has {} levels (numbered from 1)", options.levelMap,
                                   levels.size());
                return 1;
            }
            // The option counts from 1 and the list from 0: map 1 reads entry 0, and the save
            // below starts at index 0.
            levelId = levels[static_cast<std::size_t>(options.levelMap - 1)].ID;
        } catch (const engine::ContentError& error) {
            engine::Log::Error("{}", error.what());
            return 1;
        }
    }
    // Declared before the scene, so it is destroyed after it: the folder is removed only when the
    // scene is gone.
    const ThrowAwaySave save(options.levelMap - 1);
    engine::Random::Seed(options.seed);
    engine::Time::Reset();
    engine::Scene scene;
    engine::RenderRegistry::Of(scene);
    MainSceneOptions main;
    main.saveDir = save.Folder();
    main.contentDir = options.contentDir;
    main.seed = options.seed;
    main.analyticsLogFile = save.Folder() / "analytics.jsonl";
    if (!BuildMainScene(scene, std::move(main))) return 1;

    // Play frames until the level waits in its menu, laid out.
    RunnerLevel* level = nullptr;
    int settled = 0;
    for (int frame = 0; frame < kMaxSettleFrames && settled < kSettledFrames; ++frame) {
        engine::Input::BeginFrame();
        engine::Input::SetScreen(540, 960, 0.0f);
        scene.Step(1.0f / 60.0f);
        GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
        LevelManager* levels = LevelManager::Instance();
        level = levels ? levels->CurrentRunnerLevelInstance() : nullptr;
        // Counts frames in a row: a single frame outside the menu, or without a level, starts the
        // count again. The level pointer is fetched anew each frame, so the one used afterwards
        // comes from the last step.
        settled = game && level && game->CurrentGameState() == GameState::Menu ? settled + 1 : 0;
    }
    RoadManager* roads = level ? level->roadManager() : nullptr;
    if (!level || !roads || settled < kSettledFrames) {
        engine::Log::Error("--level-map {}: the level did not load", options.levelMap);
        scene.Quit();
        return 1;
    }
    const std::vector<RoadSample> road = SampleRoad(*roads);
    const Layout layout = Plan(road, kStretchMetres, kMarginMetres);
    LabelLevel(scene, *level, road, options.levelMap, levelId);

    // World size times one scale for both sides, so the tile has the same proportions as the area
    // the camera must cover.
    const int tileWidth = std::max(64, static_cast<int>(std::lround(layout.width * kPixelsPerMetre)));
    const int tileHeight = std::max(64, static_cast<int>(std::lround(layout.length * kPixelsPerMetre)));
    const std::unique_ptr<platform::DesktopPlatform::Canvas> canvas = desktop.OpenCanvas(tileWidth, tileHeight);
    if (!canvas) {
        scene.Quit();
        return 1;
    }

    // The map's camera is the only one enabled while it draws.
    for (engine::Camera* camera : std::vector<engine::Camera*>(engine::RenderRegistry::Of(scene).cameras())) {
        camera->SetEnabled(false);
    }
    auto& camera = scene.CreateGameObject("MapCamera").AddComponent<engine::Camera>();
    camera.orthographic = true;
    // Half the visible height, margins included; the width follows from the tile's proportions.
    camera.orthographicSize = layout.length * 0.5f;
    camera.fogEnabled = false;
    camera.nearClipPlane = 1.0f;
    camera.farClipPlane = kCameraHeight * 2.0f;
    camera.skyTopColor = camera.skyBottomColor = {0.36f, 0.52f, 0.42f, 1.0f};

    platform::Screenshot::Image picture;
    const int gap = 4;
    const int columns = static_cast<int>(layout.columns.size());
    picture.width = columns * tileWidth + (columns - 1) * gap;
    picture.height = tileHeight;
    // Sets each byte to 40. The tiles overwrite their own areas, so this remains only in the gaps
    // between columns.
    picture.rgba.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, 40);
    for (int c = 0; c < columns; ++c) {
        const Column& column = layout.columns[static_cast<std::size_t>(c)];
        const glm::vec3 forward{0.0f, -1.0f, 0.0f};
        // The matrix columns are the camera's right, up and forward. Right crossed with up gives
        // straight down, the same as `forward`, so this is a pure rotation, as the quaternion
        // conversion requires.
        const glm::quat rotation = glm::quat_cast(glm::mat3(Right(column.up), column.up, forward));
        camera.transform().SetPositionAndRotation(column.centre + glm::vec3(0.0f, kCameraHeight, 0.0f), rotation);
        const platform::Screenshot::Image tile = canvas->Draw(scene);
        for (int y = 0; y < tileHeight; ++y) {
            // Copied row by row, since a row of the picture is longer than a row of a tile. With
            // tiles 300 wide, column 2 starts at pixel 2 * 304 = 608 of each row.
            std::copy_n(&tile.rgba[static_cast<std::size_t>(y) * tileWidth * 4], tileWidth * 4,
                        &picture.rgba[(static_cast<std::size_t>(y) * picture.width + c * (tileWidth + gap)) * 4]);
        }
    }
    // The picture is complete in memory by now, so saving it no longer needs the scene.
    scene.Quit();
    if (!desktop.SavePng(picture, options.outFile)) return 1;
    engine::Log::Info("level {} (id {}) drawn in {} columns of {:.0f} m into {}", options.levelMap, levelId, columns,
                      layout.length - 2.0f * kMarginMetres, options.outFile);
    return 0;
}
