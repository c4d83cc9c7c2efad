/*
 * Assembles the main scene: services and content first, then the scene facilities, and last the
 * object tree from its template. A session facility added at the start owns the content and debug
 * options, and detaches the global service hooks when it is destroyed. While the tree is being
 * built, a callback gives its managers their services and configuration. Many of those are plain
 * pointers into the content or to the caller's services, so both have to outlive the managers.
 */
#include "game/MainScene.h"

#include "debug/DebugOptions.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderRegistry.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/services/DebugOptionsService.h"
#include "engine/timer/TimerSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "game/GameContent.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/TagsAndLayers.h"
#include "marketing/MarketingManager.h"
#include "squad/SkillManager.h"
#include "utilities/AudioManager.h"
#include "utilities/HapticManager.h"
#include "utilities/RemoteConfigHelper.h"

#include <memory>
#include <utility>

namespace {

// Puts the platform's services where the game reaches them and holds the content and the
// testers' debug options, listed with the debug panel from the start. A scene facility, so all
// of them outlive every object of the scene (facilities go after the objects).
class MainSceneSession final : public engine::SceneSystem {
public:
    // Copies only pointers out of the services, so the caller can still move the audio device from
    // them afterwards. The panel may be null; the options are then listed nowhere.
    explicit MainSceneSession(const PlatformServices& services) : _debugPanel(services.debugOptions) {
        engine::PlayerPrefs::UseStore(services.store);
        RemoteConfigHelper::UseService(services.remoteConfig);
        if (_debugPanel) {
            _debugPanel->MakeActive();
            _debugPanel->Register(debugOptions);
        }
    }
    // Clears the global hooks, so nothing reaches the platform's services through them once the
    // scene is gone and the caller may free them.
    ~MainSceneSession() override {
        engine::PlayerPrefs::UseStore(nullptr);
        RemoteConfigHelper::UseService(nullptr);
        UrlOpener::SetHandler({});
    }
    // Before any facility goes: the panel service may be one of them.
    void OnSceneClosing() override {
        // The panel was given this object's own options, so they are withdrawn while both still
        // exist. Clearing the pointer makes a repeated call harmless.
        if (_debugPanel) _debugPanel->Unregister(&debugOptions);
        _debugPanel = nullptr;
    }

    // Owned here because managers keep pointers into it; it stays null if loading fails.
    std::unique_ptr<GameContent> content;
    DebugOptions debugOptions;

private:
    engine::DebugOptionsService* _debugPanel;
};

}  // namespace

// The order matters: the save store and remote configuration are connected before the content
// loads, and the content and facilities are in place before the tree is built.
bool MainScene::Load(engine::Scene& scene, PlatformServices services, const std::filesystem::path& contentDir) {
    scene.MakeActive();
    auto& session = scene.AddSystem<MainSceneSession>(services);
    try {
        // A content fault caught here ends the load before any object is created. The session
        // stays in the scene, so the hooks it set remain until the scene destroys it.
        session.content = std::make_unique<GameContent>(GameContent::ResolveFolder(contentDir),
                                                        engine::TypeRegistry::Shared());
    } catch (const engine::ContentError& error) {
        engine::Log::Error("the game content cannot be loaded: {}", error.what());
        return false;
    }
    const GameContent& content = *session.content;
    session.content->MakeActive();
    UrlOpener::SetHandler(services.openUrl);

    // Uses the pairs stored by TagsAndLayers::LoadLayerNames, so the layer table must have been
    // loaded by this point.
    TagsAndLayers::ApplyCollisionMatrix(scene.AddSystem<engine::PhysicsWorld>());
    scene.AddSystem<engine::TweenSystem>();
    scene.AddSystem<engine::TimerSystem>();
    scene.AddSystem<engine::UiEventSystem>(scene);
    // Moves the audio device out, leaving its pointer in the services null. HandOver still reads
    // the other members below but not this one.
    scene.AddSystem<engine::AudioSystem>(std::move(services.audioDevice));
    engine::RenderRegistry::Of(scene);

    // The callback captures locals by reference, so it may only run during this call.
    const engine::GameObject* root = content.Templates().Instantiate(
        TemplateName, scene, nullptr, [&](engine::GameObject& built) { HandOver(built, services, content); });
    if (!root) engine::Log::Error("the main scene cannot be built");
    return root != nullptr;
}

// Visits every matching manager in the tree, so a template with none, or with several, needs no
// change here. Service pointers are passed on even when null.
void MainScene::HandOver(engine::GameObject& root, const PlatformServices& services, const GameContent& content) {
    for (HapticManager* haptics : root.GetComponentsInChildren<HapticManager>(true)) {
        haptics->SetHapticsService(services.haptics);
    }
    namespace Marketing = VantorGames::Marketing;
    for (auto* marketing : root.GetComponentsInChildren<Marketing::MarketingManager>(true)) {
        marketing->marketingConfigs = &content.AuthoredMarketingConfigs();
    }
    for (auto* analytics : root.GetComponentsInChildren<Marketing::Analytics::AnalyticsManager>(true)) {
        analytics->analyticsService = services.analytics;
    }
    for (auto* ads : root.GetComponentsInChildren<Marketing::Ads::AdsManager>(true)) {
        ads->dummyAdOutcomes = services.adOutcomes;
    }
    for (auto* purchase : root.GetComponentsInChildren<Marketing::InAppPurchase::InAppPurchaseManager>(true)) {
        purchase->storeService = services.purchases;
        purchase->purchaseBanService = services.purchaseBan;
    }
    for (auto* native : root.GetComponentsInChildren<Marketing::Native::NativeManager>(true)) {
        native->storeReviewService = services.storeReview;
    }
    for (AudioManager* audio : root.GetComponentsInChildren<AudioManager>(true)) {
        audio->audioConfigs = content.AuthoredAudioConfigs();
    }
    // The manager's list is a vector of its own, so changing it leaves the content's levels as
    // they were.
    for (LevelManager* levels : root.GetComponentsInChildren<LevelManager>(true)) levels->levelDatas = content.Levels();
    for (GameManager* game : root.GetComponentsInChildren<GameManager>(true)) {
        // Keeps the address of the configuration inside the content, not a copy, so the content
        // must not be replaced while the manager lives.
        game->gameConfigs = &content.AuthoredGameConfigs();
        game->forceDebugOptions = services.forceDebugOptions;
    }
    for (SkillManager* skills : root.GetComponentsInChildren<SkillManager>(true)) {
        skills->skillConfigs = &content.SkillConfigsAsset();
    }
}
