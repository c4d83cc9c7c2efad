#pragma once
// How skills reach the shared pools of effects and pickups (through the game manager) and play
// what they took out. Without a game manager, a bare scene, no effect appears.

class PoolManager;

namespace engine {
class GameObject;
}

class SkillEffects {
public:
    static PoolManager* Pools();
    // Plays the object's particle system, children's included; nothing for a null object.
    static void PlayParticle(engine::GameObject* particle);
    static void StopParticle(engine::GameObject* particle);
};
