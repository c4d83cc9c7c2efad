#pragma once
// What the burning and bleeding bullets share: a hit sets the target's status (unless it has it
// already: one effect at a time per target, however many such bullets hit), hangs a particle
// from the pool on its aim point and starts a repeater that deals `Damage()` every interval,
// `Count()` times, with an empty damage record (no projectile is credited with the kill). The
// completion clears the status. Effects run on their own: deactivating the skill does not stop
// one that has started, and a destroyed target takes no further ticks.
//
// Effect records are reused once finished, so a hit allocates nothing after the first ones.

#include "engine/core/Ref.h"
#include "squad/Repeater.h"
#include "squad/SkillBase.h"

#include <memory>
#include <optional>
#include <vector>

class ContinuesEffector;
class IAimable;

namespace engine {
class GameObject;
}

class ContinuousDamageSkill : public SkillBase {
public:
    // Effects running right now.
    int RunningEffectCount() const;

protected:
    struct Effect {
        engine::Ref<engine::GameObject> target;
        engine::Ref<engine::GameObject> particle;
        std::optional<Repeater> repeater;
        bool running = false;
    };

    virtual bool HasStatus(const ContinuesEffector& effector) const = 0;
    virtual void SetStatus(IAimable& aimable, bool isActive) const = 0;
    virtual const char* PoolTag() const = 0;
    virtual float ParticleDuration() const = 0;
    virtual float Interval() const = 0;
    virtual int Count() const = 0;
    virtual float Damage() const = 0;
    // Played at the hit (flames), or anew at every tick (drops of blood).
    virtual bool PlaysParticleAtOnce() const = 0;
    // The completion's own part, after the status is cleared.
    virtual void OnEffectCompleted(Effect& /*effect*/) {}

    void OnProjectileHit(Projectile& projectile, engine::GameObject* hitObj) override;

private:
    Effect& FreeEffect();
    void Tick(Effect& effect);
    void Complete(Effect& effect);

    std::vector<std::unique_ptr<Effect>> _effects;
};
