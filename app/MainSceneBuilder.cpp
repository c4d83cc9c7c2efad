#include "MainSceneBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/save/DataFolder.h"
#include "engine/save/DataFolderLock.h"
#include "engine/save/SqliteStore.h"
#include "engine/services/DebugOptionsService.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalHapticsService.h"
#include "engine/services/LocalRemoteConfigService.h"
#include "game/MainScene.h"

#include <chrono>
#include <memory>

namespace {

// The data folder, with the log file started in it first, so that even the save store's
// warnings at opening reach the file.
std::filesystem::path DataFolderWithLog(const std::filesystem::path& saveDir) {
    std::filesystem::path folder = engine::DataFolder::Resolve(saveDir);
    engine::Log::SetFile(folder / "volleyrun.log");
    return folder;
}

// The progress a crash may lose at most: play time is counted in seconds anyway, and the game
// saves a finished level and a quit at once.
constexpr std::chrono::seconds kSaveInterval{1};

// This program's services, held by the scene as a facility so they outlive every object of it.
class LocalServices final : public engine::SceneSystem {
public:
    struct Open {
        Open(const MainSceneOptions& options, std::filesystem::path folder,
             std::unique_ptr<engine::DataFolderLock> folderLock)
            : lock(std::move(folderLock)),
              dataFolder(std::move(folder)),
              store(dataFolder),
              analytics(OrInDataFolder(options.analyticsLogFile, engine::LocalAnalyticsService::DefaultFileName)),
              remoteConfig(OrInDataFolder(options.remoteConfigFile, engine::LocalRemoteConfigService::DefaultFileName)),
              purchases(store, PurchaseSettings(options.purchaseOutcome)) {
            store.SetWriteBehind(kSaveInterval);
        }

        // Held for as long as the store below can write (declared first, released last).
        std::unique_ptr<engine::DataFolderLock> lock;
        std::filesystem::path dataFolder;
        engine::SqliteStore store;
        engine::LocalAnalyticsService analytics;
        engine::LocalRemoteConfigService remoteConfig;
        engine::LocalHapticsService haptics;
        engine::LocalStoreService purchases;
        engine::LocalPurchaseBanService purchaseBan;
        engine::LocalStoreReviewService storeReview;
        engine::DebugOptionsService debugOptions;

    private:
        std::filesystem::path OrInDataFolder(const std::filesystem::path& file, const char* defaultName) const {
            return file.empty() ? dataFolder / defaultName : file;
        }
        static engine::LocalStoreService::Settings PurchaseSettings(engine::LocalStoreService::Outcome outcome) {
            engine::LocalStoreService::Settings settings;
            settings.buyOutcome = outcome;
            // A pending purchase waits for the next start, as a parent's approval would.
            settings.pendingUpdates = 0;
            return settings;
        }
    };

    LocalServices(const MainSceneOptions& options, std::filesystem::path folder,
                  std::unique_ptr<engine::DataFolderLock> folderLock)
        : _open(std::make_unique<Open>(options, std::move(folder), std::move(folderLock))) {}

    Open& services() { return *_open; }

    // The stand-ins of the store and the publisher's SDK answer on the frame after a request.
    void Update() override {
        if (!_open) return;
        _open->purchases.Update();
        _open->purchaseBan.Update();
        _open->storeReview.Update();
    }

    // The frame's changes to the save are all made by now.
    void LateUpdate() override {
        if (_open) _open->store.SaveWhenDue();
    }

    void Close() { _open.reset(); }

private:
    std::unique_ptr<Open> _open;
};

}  // namespace

bool BuildMainScene(engine::Scene& scene, MainSceneOptions options) {
    engine::Random::Seed(options.seed);
    std::filesystem::path folder = DataFolderWithLog(options.saveDir);
    auto lock = std::make_unique<engine::DataFolderLock>(folder);
    if (lock->state() == engine::DataFolderLock::State::HeldElsewhere) {
        engine::Log::Error("another copy of volleyrun is running on the data folder {}; close it first, or give this "
                           "one a folder of its own with --save-dir",
                           folder.string());
        return false;
    }
    auto& local = scene.AddSystem<LocalServices>(options, std::move(folder), std::move(lock)).services();
    PlatformServices services;
    services.store = &local.store;
    services.analytics = &local.analytics;
    services.remoteConfig = &local.remoteConfig;
    services.haptics = &local.haptics;
    services.debugOptions = &local.debugOptions;
    services.purchases = &local.purchases;
    services.purchaseBan = &local.purchaseBan;
    services.storeReview = &local.storeReview;
    services.adOutcomes = options.adOutcomes;
    services.openUrl = std::move(options.openUrl);
    services.audioDevice = std::move(options.audioDevice);
    services.forceDebugOptions = options.debugOptions;
    return MainScene::Load(scene, std::move(services), options.contentDir);
}

void CloseMainSceneServices(engine::Scene& scene) {
    if (auto* local = scene.GetSystem<LocalServices>()) local->Close();
}
