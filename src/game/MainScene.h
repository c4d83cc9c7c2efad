#pragma once
// The main scene: the content template "MainScene" (content/scenes/MainScene.json: the camera,
// the light, the managers and who references whom, the UI canvas with its panels) on top of
// the scene facilities (physics, tweens, timers, UI pointer routing, audio), running on the
// services the platform hands over. The managers that talk to a platform service or take a
// configuration asset get it here, before the tree goes live. The scene starts into the
// loading panel on its first frame.

#include "game/PlatformServices.h"

#include <filesystem>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class GameContent;

class MainScene {
public:
    static constexpr const char* TemplateName = "MainScene";

    // False, with the reason logged (the file and JSON path of a content fault), when the
    // content cannot be loaded or the scene cannot be built; nothing of the scene's tree is
    // left then. `contentDir` empty: see GameContent::ResolveFolder.
    static bool Load(engine::Scene& scene, PlatformServices services, const std::filesystem::path& contentDir = {});

private:
    static void HandOver(engine::GameObject& root, const PlatformServices& services, const GameContent& content);
};
