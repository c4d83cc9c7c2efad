#pragma once
// What projectiles, skills and the level see of a target: the object that stands for it, the
// point effects aim at and attach to, its health and its burning / bleeding state. Enemies,
// road blocks and pre-ending blocks implement it.

class ContinuesEffector;
class Health;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class IAimable {
public:
    virtual ~IAimable() = default;

    // Lets a ricochet recognise the target it hit last.
    virtual engine::GameObject* GetParentObj() const = 0;
    virtual engine::Transform* GetAimPoint() const = 0;
    virtual void SetAimPoint(engine::Transform* aimPoint) = 0;
    virtual Health* GetHealth() const = 0;
    // nullptr when the target carries no continuous effects.
    virtual ContinuesEffector* GetContinuesEffect() const = 0;
    virtual void SetBurningStatus(bool isActive) = 0;
    virtual void SetBleedingStatus(bool isActive) = 0;
};
