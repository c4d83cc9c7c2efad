#include "MainSceneBuilder.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderRegistry.h"
#include "engine/save/DataFolder.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/SqliteStore.h"
#include "engine/services/DebugOptionsService.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalHapticsService.h"
#include "engine/services/LocalRemoteConfigService.h"
#include "engine/timer/TimerSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "economy/UpgradeVisualEffector.h"
#include "economy/UpgradesController.h"
#include "ending/FinishFailPanel.h"
#include "ending/FinishSuccessPanel.h"
#include "game/EnvironmentManager.h"
#include "game/GameContent.h"
#include "game/TagsAndLayers.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "game/HighScoreTracker.h"
#include "game/LevelManager.h"
#include "marketing/MarketingManager.h"
#include "offers/PopupOfferController.h"
#include "runner/CameraController.h"
#include "squad/GunDataCollectionManager.h"
#include "squad/SkillManager.h"
#include "ui/CurrencyHudWidget.h"
#include "ui/FadingNotificationCreator.h"
#include "ui/GameplayPanel.h"
#include "ui/LoadingPanel.h"
#include "ui/MainPanels.h"
#include "ui/MenuPanel.h"
#include "ui/UIManager.h"
#include "utilities/AudioManager.h"
#include "utilities/FeelingsManager.h"
#include "utilities/HapticManager.h"
#include "utilities/PoolManager.h"
#include "utilities/RemoteConfigHelper.h"
#include "utilities/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace {

constexpr const char* PrivacyPolicyUrl = "https://www.vantorgames.com/privacy-policy";
constexpr const char* MainPlayerTemplate = "MainPlayer";
constexpr const char* HighScoreSignTemplate = "HighScoreSign";
const std::vector<std::string> DecorationTemplates = {"Decoration_Cone", "Decoration_Block", "Decoration_Tree"};

// The data folder, with the log file started in it first, so that even the save store's
// warnings at opening reach the file.
std::filesystem::path DataFolderWithLog(const std::filesystem::path& saveDir) {
    std::filesystem::path folder = engine::DataFolder::Resolve(saveDir);
    engine::Log::SetFile(folder / "volleyrun.log");
    return folder;
}

// The services the game reaches beyond the scene. Held by the scene as a facility, so they
// outlive every object of it (facilities go after the objects).
class MainSceneServices final : public engine::SceneSystem {
public:
    explicit MainSceneServices(const MainSceneOptions& options)
        : dataFolder(DataFolderWithLog(options.saveDir)),
          store(dataFolder),
          analytics(dataFolder / engine::LocalAnalyticsService::DefaultFileName),
          remoteConfig(dataFolder / engine::LocalRemoteConfigService::DefaultFileName) {
        engine::PlayerPrefs::UseStore(&store);
        RemoteConfigHelper::UseService(&remoteConfig);
        debugOptions.MakeActive();
    }
    ~MainSceneServices() override {
        engine::PlayerPrefs::UseStore(nullptr);
        RemoteConfigHelper::UseService(nullptr);
        UrlOpener::SetHandler({});
    }

    std::filesystem::path dataFolder;
    engine::SqliteStore store;
    engine::LocalAnalyticsService analytics;
    engine::LocalRemoteConfigService remoteConfig;
    engine::LocalHapticsService haptics;
    engine::DebugOptionsService debugOptions;
    std::unique_ptr<GameContent> content;
};

// Hands the address to xdg-open as its one argument (no shell), and reaps it off the main
// thread so the game never waits for the browser.
bool OpenInDesktopBrowser(const std::string& url) {
    pid_t pid = 0;
    char program[] = "xdg-open";
    std::string address = url;
    char* argv[] = {program, address.data(), nullptr};
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

template <typename T>
T& Add(engine::Scene& scene, const std::string& name, engine::Transform* parent = nullptr) {
    return scene.CreateGameObject(name, parent).AddComponent<T>();
}

}  // namespace

bool BuildMainScene(engine::Scene& scene, MainSceneOptions options) {
    engine::Random::Seed(options.seed);
    scene.MakeActive();

    // ---- Services and content ----
    auto& services = scene.AddSystem<MainSceneServices>(options);
    try {
        services.content = std::make_unique<GameContent>(GameContent::ResolveFolder(options.contentDir),
                                                         engine::TypeRegistry::Shared());
    } catch (const engine::ContentError& error) {
        engine::Log::Error("the game content cannot be loaded: {}", error.what());
        return false;
    }
    services.content->MakeActive();
    if (options.openLinksInBrowser) UrlOpener::SetHandler(OpenInDesktopBrowser);

    // ---- Scene facilities ----
    TagsAndLayers::ApplyCollisionMatrix(scene.AddSystem<engine::PhysicsWorld>());
    scene.AddSystem<engine::TweenSystem>();
    scene.AddSystem<engine::TimerSystem>();
    scene.AddSystem<engine::UiEventSystem>(scene);
    scene.AddSystem<engine::AudioSystem>(std::move(options.audioDevice));
    engine::RenderRegistry::Of(scene);

    // Everything is built switched off and switched on once wired, so every Awake sees its
    // references, as with objects made from templates.
    engine::GameObject& world = scene.CreateGameObject("World");
    world.SetActive(false);
    engine::Transform* root = &world.transform();

    // ---- Camera and light ----
    engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera", root);
    cameraObject.AddComponent<engine::Camera>();
    auto& cameraController = cameraObject.AddComponent<CameraController>();
    Add<engine::Light>(scene, "Directional Light", root).transform().SetEulerAngles({50.0f, -30.0f, 0.0f});

    // ---- Audio and haptics ----
    auto& audioManager = Add<AudioManager>(scene, "AudioManager", root);
    audioManager.audioConfigs = services.content->AuthoredAudioConfigs();
    Add<HapticManager>(scene, "HapticManager", root).SetHapticsService(&services.haptics);
    Add<FeelingsManager>(scene, "FeelingsManager", root);
    auto& poolManager = Add<PoolManager>(scene, "PoolManager", root);
    // Each shared pool is filled from the template of the same name.
    for (const char* key : {"FireParticleBullet", "BurningEffectParticle", "MoneyBlastParticleEffect", "MoneyPile",
                            "BleedingParticle", "ExplosionParticle"}) {
        poolManager.PooledObjPairs.push_back({key, key});
    }

    // ---- Marketing layer ----
    auto& marketing = Add<VantorGames::Marketing::MarketingManager>(scene, "MarketingManager", root);
    auto& analytics = Add<VantorGames::Marketing::Analytics::AnalyticsManager>(scene, "AnalyticsManager", &marketing.transform());
    analytics.SetAnalyticsService(&services.analytics);
    marketing.analyticsManager.Reset(&analytics);
    marketing.adsManager.Reset(&Add<VantorGames::Marketing::Ads::AdsManager>(scene, "AdsManager", &marketing.transform()));

    // ---- Gameplay ----
    auto& gameplay = Add<GameplayController>(scene, "GameplayController", root);
    engine::Transform* gameplayServices = &gameplay.transform();
    auto& levelManager = Add<LevelManager>(scene, "LevelManager", gameplayServices);
    levelManager.levelDatas = services.content->Levels();
    auto& environment = Add<EnvironmentManager>(scene, "EnvironmentManager", gameplayServices);
    environment.environmentAssetTemplates = DecorationTemplates;
    environment.forwardInterval = 12.0f;
    environment.sideDistance = 4.0f;
    environment.heightMax = 0.3f;
    environment.forwardIntervalRandomness = 0.6f;
    environment.sideDistanceRandomness = 0.8f;
    gameplay.levelManager.Reset(&levelManager);
    gameplay.environmentManager.Reset(&environment);
    gameplay.cameraController.Reset(&cameraController);
    auto& highScoreTracker = Add<HighScoreTracker>(scene, "HighScoreTracker", gameplayServices);
    highScoreTracker.highScoreSignTemplate = HighScoreSignTemplate;
    gameplay.highScoreTracker.Reset(&highScoreTracker);
    gameplay.skillManager.Reset(&Add<SkillManager>(scene, "SkillManager", gameplayServices));
    gameplay.upgradesController.Reset(&Add<UpgradesController>(scene, "UpgradesController", gameplayServices));
    gameplay.upgradeVisualEffector.Reset(&Add<UpgradeVisualEffector>(scene, "UpgradeVisualEffector", gameplayServices));
    gameplay.gunDataCollectionManager.Reset(&Add<GunDataCollectionManager>(scene, "GunDataCollectionManager", gameplayServices));
    gameplay.popupOffersController.Reset(&Add<PopupOfferController>(scene, "PopupOfferController", gameplayServices));
    gameplay.mainPlayerControllerTemplate = MainPlayerTemplate;

    // ---- The root of the game ----
    auto& gameManager = Add<GameManager>(scene, "GameManager", root);
    gameManager.gameplayController.Reset(&gameplay);
    gameManager.audioManager.Reset(&audioManager);
    gameManager.poolManager.Reset(&poolManager);
    gameManager.gameConfigs = &services.content->AuthoredGameConfigs();

    // ---- User interface ----
    engine::GameObject& canvasObject = scene.CreateGameObject("UICanvas", root);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    const MainPanels panels = MainPanels::Build(canvasObject.transform(), PrivacyPolicyUrl);
    auto& notifications = Add<FadingNotificationCreator>(scene, "FadingNotificationCreator", root);
    notifications.canvas.Reset(&canvas);
    notifications.fadingNotificationItems = {"FadingNotification_World"};
    notifications.hoverDistance = 2.5f;  // world units: the "+10" rises a little above what paid it
    notifications.canvasItemContainer.Reset(panels.notificationContainer);
    gameManager.fadingNotificationCreator.Reset(&notifications);
    auto& ui = canvasObject.AddComponent<UIManager>();
    ui.gameManager.Reset(&gameManager);
    ui.loadingPanel.Reset(panels.loading);
    ui.menuPanel.Reset(panels.menu);
    ui.gameplayPanel.Reset(panels.gameplay);
    ui.finishSuccessPanel.Reset(panels.finishSuccess);
    ui.finishFailPanel.Reset(panels.finishFail);
    ui.levelText.Reset(panels.levelText);
    ui.currencyHudWidget.Reset(panels.currencyHud);

    world.SetActive(true);
    return true;
}
