#pragma once
// The physics layer names the game's trigger handlers test, and their layer numbers. The
// names are fixed here; which number each name has is authored (content/configs/layers.json)
// and fed to the physics layer table at start-up by LoadLayerNames.

#include <string>

namespace engine {
class PhysicsWorld;
}

class TagsAndLayers {
public:
    static constexpr const char* MainCameraTag = "MainCamera";
    static constexpr const char* DefaultLayerName = "Default";
    static constexpr const char* UILayerName = "UI";
    static constexpr const char* MathGateLayerName = "MathGate";
    static constexpr const char* ObstacleLayerName = "Obstacle";
    static constexpr const char* MainPlayerLayerName = "MainPlayer";
    static constexpr const char* EnemyLayerName = "Enemy";
    static constexpr const char* ProjectileBlockerLayerName = "ProjectileBlocker";
    static constexpr const char* PreEndingBreakableLayerName = "PreEndingBreakable";
    static constexpr const char* MiniGameItemLayerName = "MiniGameItem";
    static constexpr const char* MiniGameChipCardLayerName = "ChipCard";
    static constexpr const char* MiniGamePlaneLayerName = "MiniGamePlane";
    static constexpr const char* MainGunLayerName = "MainGunSlot";

    // Resolved once, on first use, from the physics layer table (-1 for a name no layer has).
    static int DefaultLayerIndex();
    static int UILayerIndex();
    static int MathGateLayerIndex();
    static int ObstacleLayerIndex();
    static int MainPlayerLayerIndex();
    static int EnemyLayerIndex();
    static int ProjectileBlockerLayerIndex();
    static int PreEndingBreakableLayerIndex();
    static int MiniGameItemLayerIndex();
    static int MiniGameChipCardLayerIndex();
    static int MiniGamePlaneLayerIndex();
    static int MainGunLayerIndex();

    // Names the physics layers from the authored table ({"layers": {"8": "MathGate", ...}}) and
    // forgets the resolved numbers; also reads the layer pairs that never touch
    // ("ignoredPairs": [["Default", "Obstacle"], ...]). Throws engine::ContentError on a
    // malformed file; every game layer name missing from it is logged.
    static void LoadLayerNames(const std::string& path);
    // Switches off the contacts of the ignored pairs in a physics world.
    static void ApplyCollisionMatrix(engine::PhysicsWorld& world);
};
