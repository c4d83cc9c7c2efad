#pragma once
// What only the platform knows, handed to the main scene by the app: the save store, the
// publisher's analytics and remote configuration, haptics, the debug options panel, the way to
// open a web page and the audio device. The caller owns the services and keeps them until the
// scene is gone; null services are simply not used.

#include "engine/audio/AudioDevice.h"
#include "utilities/UrlOpener.h"

#include <memory>

namespace engine {
class AnalyticsService;
class DebugOptionsService;
class HapticsService;
class KeyValueStore;
class RemoteConfigService;
}  // namespace engine

struct PlatformServices {
    engine::KeyValueStore* store = nullptr;
    engine::AnalyticsService* analytics = nullptr;
    const engine::RemoteConfigService* remoteConfig = nullptr;
    engine::HapticsService* haptics = nullptr;
    engine::DebugOptionsService* debugOptions = nullptr;
    // Empty: web pages are only logged.
    UrlOpener::Handler openUrl;
    // Null plays silently.
    std::unique_ptr<engine::AudioDevice> audioDevice;
};
