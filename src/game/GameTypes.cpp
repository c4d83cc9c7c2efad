/*
 * Binds the game-flow components and two engine components to the names templates use for them;
 * GameContent calls it before loading any template.
 */
#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/EnvironmentManager.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "game/HighScoreTracker.h"
#include "game/LevelManager.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
    // The string is what content writes, so renaming a class must leave it alone or change the
    // content files with it.
    registry.Register<GameManager, engine::Component>("GameManager");
    registry.Register<GameplayController, engine::Component>("GameplayController");
    registry.Register<LevelManager, engine::Component>("LevelManager");
    registry.Register<HighScoreTracker, engine::Component>("HighScoreTracker");
    registry.Register<EnvironmentManager, engine::Component>("EnvironmentManager");

    // The engine parts the main scene is built from.
    registry.Register<engine::Camera, engine::Component>("Camera");
    registry.Register<engine::Light, engine::Component>("Light");
}
