#include "MainSceneBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/save/DataFolder.h"
#include "engine/save/SqliteStore.h"
#include "engine/services/DebugOptionsService.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalHapticsService.h"
#include "engine/services/LocalRemoteConfigService.h"
#include "game/MainScene.h"
#include "platform/desktop/DesktopBrowser.h"

namespace {

// The data folder, with the log file started in it first, so that even the save store's
// warnings at opening reach the file.
std::filesystem::path DataFolderWithLog(const std::filesystem::path& saveDir) {
    std::filesystem::path folder = engine::DataFolder::Resolve(saveDir);
    engine::Log::SetFile(folder / "volleyrun.log");
    return folder;
}

// This program's services, held by the scene as a facility so they outlive every object of it.
class LocalServices final : public engine::SceneSystem {
public:
    explicit LocalServices(const std::filesystem::path& saveDir)
        : dataFolder(DataFolderWithLog(saveDir)),
          store(dataFolder),
          analytics(dataFolder / engine::LocalAnalyticsService::DefaultFileName),
          remoteConfig(dataFolder / engine::LocalRemoteConfigService::DefaultFileName) {}

    std::filesystem::path dataFolder;
    engine::SqliteStore store;
    engine::LocalAnalyticsService analytics;
    engine::LocalRemoteConfigService remoteConfig;
    engine::LocalHapticsService haptics;
    engine::DebugOptionsService debugOptions;
};

}  // namespace

bool BuildMainScene(engine::Scene& scene, MainSceneOptions options) {
    engine::Random::Seed(options.seed);
    auto& local = scene.AddSystem<LocalServices>(options.saveDir);
    PlatformServices services;
    services.store = &local.store;
    services.analytics = &local.analytics;
    services.remoteConfig = &local.remoteConfig;
    services.haptics = &local.haptics;
    services.debugOptions = &local.debugOptions;
    if (options.openLinksInBrowser) services.openUrl = platform::DesktopBrowser::Open;
    services.audioDevice = std::move(options.audioDevice);
    return MainScene::Load(scene, std::move(services), options.contentDir);
}
