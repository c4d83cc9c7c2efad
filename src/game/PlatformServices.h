#pragma once
// What only the platform knows, handed to the main scene by the app: the save store, the
// publisher's analytics, remote configuration and purchase-ban query, the purchasing service,
// the store review prompt, haptics, the debug options panel, the way to open a web page, the
// audio device, and how the stand-in ad network answers. The caller owns the services and keeps them until the
// scene is gone; null services are simply not used.

#include "engine/audio/AudioDevice.h"
#include "marketing/ads/DummyAdOutcomes.h"
#include "utilities/UrlOpener.h"

#include <memory>

namespace engine {
class AnalyticsService;
class DebugOptionsService;
class HapticsService;
class KeyValueStore;
class PurchaseBanService;
class RemoteConfigService;
class StoreReviewService;
class StoreService;
}  // namespace engine

struct PlatformServices {
    engine::KeyValueStore* store = nullptr;
    engine::AnalyticsService* analytics = nullptr;
    const engine::RemoteConfigService* remoteConfig = nullptr;
    engine::HapticsService* haptics = nullptr;
    engine::DebugOptionsService* debugOptions = nullptr;
    engine::StoreService* purchases = nullptr;
    engine::PurchaseBanService* purchaseBan = nullptr;
    engine::StoreReviewService* storeReview = nullptr;
    VantorGames::Marketing::Ads::DummyAdOutcomes adOutcomes;
    // Empty: web pages are only logged.
    UrlOpener::Handler openUrl;
    // Null plays silently.
    std::unique_ptr<engine::AudioDevice> audioDevice;
    // A tester asked for the debug options panel (--debug-options).
    bool forceDebugOptions = false;
};
