#pragma once
// Bursts and streams of small camera-facing squares: muzzle flashes, money blasts, block
// debris, celebration confetti. Simulated on the CPU in Update with the game clock (so they
// freeze with the time scale) and seeded from engine::Random, so headless runs repeat.
//
// Particles live in world space: moving the emitter does not drag the ones already out.
// Emission follows a cycle of `duration` seconds — bursts at their times in the cycle and
// `rateOverTime` per second throughout — repeated while `looping`, once otherwise. Stop()
// ends emission and lets the particles out finish their lives; when the last one dies the
// system has finished and `stopAction` runs (destroying the object for fire-and-forget bursts).
//
// Play and Stop act on the particle systems of child objects too, as one effect.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/EnumDescriptor.h"
#include "engine/render/Gradient.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class ParticleSystem : public Component {
public:
    struct Range {
        float min = 1.0f;
        float max = 1.0f;
    };
    struct Burst {
        float time = 0.0f;  // seconds into the cycle
        int count = 10;
    };
    enum class ShapeKind {
        Cone,    // from a disc of `radius`, within `angle` degrees of the object's up (+y)
        Sphere,  // from inside a ball of `radius`, straight outwards
    };
    struct Shape {
        ShapeKind kind = ShapeKind::Cone;
        float angle = 25.0f;
        float radius = 0.1f;
    };
    enum class StopAction { None, Disable, Destroy };
    friend void DescribeEnum(EnumDescriptor<StopAction>& d) {
        d.Value("None", StopAction::None).Value("Disable", StopAction::Disable).Value("Destroy", StopAction::Destroy);
    }

    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float startSize = 1.0f;
        Color startColor;
        // Drawn with these, refreshed every update.
        float size = 1.0f;
        Color color;
    };

    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;  // plays whenever the object is enabled (pooled effects replay)
    Range startLifetime{1.0f, 1.0f};
    Range startSpeed{5.0f, 5.0f};
    Range startSize{0.2f, 0.2f};
    Color startColor = Color::White();
    // Multiplies the start colour over each particle's life.
    Gradient colorOverLifetime;
    // A particle's size at the end of its life as a multiple of its start size (linear).
    float endSizeScale = 1.0f;
    // Multiple of 9.81 units/s² pulling down (world −y).
    float gravityModifier = 0.0f;
    float rateOverTime = 0.0f;
    std::vector<Burst> bursts;
    Shape shape;
    int maxParticles = 1000;
    StopAction stopAction = StopAction::None;

    void Play();
    void Stop();
    // Removes every particle now (emission goes on if playing).
    void Clear();
    // Sends out `count` particles at once, whether playing or not.
    void Emit(int count);

    // Making new particles now.
    bool isEmitting() const { return _emitting; }
    // Played and not finished: emitting, or its last particles are still out.
    bool isPlaying() const { return _playing; }
    std::size_t particleCount() const { return _particles.size(); }
    const std::vector<Particle>& particles() const { return _particles; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // One step of `deltaSeconds` (Update passes the frame's game time).
    void Simulate(float deltaSeconds);

private:
    void PlaySelf();
    void StopSelf();
    void Advance(float deltaSeconds);
    // Fires the bursts whose time lies in [from, to) of the cycle.
    void FireBursts(float from, float to);
    void EmitOne();
    void Refresh(Particle& particle) const;
    void FinishIfDone();

    std::vector<Particle> _particles;
    bool _emitting = false;
    bool _playing = false;
    float _cycleTime = 0.0f;
    float _rateCarry = 0.0f;
};

}  // namespace engine
