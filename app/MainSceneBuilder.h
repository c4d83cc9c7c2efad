#pragma once
// Assembles the game's main scene: the services the game talks to (the save store, analytics,
// remote configuration, haptics, the debug options panel, the content), the scene facilities
// (physics, tweens, timers, UI pointer routing, audio), the camera and the light, the managers
// and who references whom, and the UI canvas with the state panels. The scene starts into the
// loading panel on its first frame.

#include "engine/audio/AudioDevice.h"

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
    // Web pages open in the desktop's browser; otherwise their addresses are only logged.
    bool openLinksInBrowser = false;
    // Null plays silently.
    std::unique_ptr<engine::AudioDevice> audioDevice;
};

// False, with the reason logged, when the content cannot be loaded; the scene is then left
// without the game.
bool BuildMainScene(engine::Scene& scene, MainSceneOptions options);
