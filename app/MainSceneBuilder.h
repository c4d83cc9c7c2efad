#pragma once
// Hands the main scene (see MainScene) what only this program knows: the services of the
// desktop or headless run — the save store, analytics and remote configuration kept in the data
// folder, the stand-in store, purchase-ban query and review prompt, haptics, the debug options
// panel, the browser and the audio device; and to the web build's main() the same.

#include "engine/audio/AudioDevice.h"
#include "engine/services/LocalPurchaseBanService.h"
#include "engine/services/LocalStoreReviewService.h"
#include "engine/services/LocalStoreService.h"
#include "utilities/UrlOpener.h"
#include "marketing/ads/DummyAdOutcomes.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {
class Scene;
}  // namespace engine

struct MainSceneOptions {
    std::filesystem::path saveDir;     // empty: the user's data folder
    std::filesystem::path contentDir;  // empty: the source tree's content, else next to the binary
    std::uint64_t seed = 1;
    // Opens web pages (the desktop's browser, or a new tab of the page's); empty: their
    // addresses are only logged.
    UrlOpener::Handler openUrl;
    // Null plays silently.
    std::unique_ptr<engine::AudioDevice> audioDevice;
    // The remote values to use; empty: remote_config.json in the data folder.
    std::filesystem::path remoteConfigFile;
    // Where analytics events are written; empty: analytics.jsonl in the data folder.
    std::filesystem::path analyticsLogFile;
    // Outcomes of the local stand-ins for the ad network and the store.
    VantorGames::Marketing::Ads::DummyAdOutcomes adOutcomes;
    engine::LocalStoreService::Outcome purchaseOutcome = engine::LocalStoreService::Outcome::Success;
    // The debug options panel and its on-screen trigger, whatever the content says.
    bool debugOptions = false;
};

// False, with the reason logged, when the content cannot be loaded or the scene not be built.
bool BuildMainScene(engine::Scene& scene, MainSceneOptions options);

// Closes what the scene's run keeps open in the data folder as destroying the scene would: the
// save store writes what still waits and closes, then the analytics log and the folder's lock.
// For a program that ends without destroying the scene; nothing of the scene may run after it.
void CloseMainSceneServices(engine::Scene& scene);
