/*
 * Simulates particles on the CPU and decides when an effect has finished. Play and Stop walk the
 * active object tree and switch each system on or off, while Simulate moves and retires the
 * particles already out, then lets Advance emit new ones. Two flags carry the state: emission can
 * end while particles are still out, and FinishIfDone closes the run once both are over. Enabling
 * registers the system with the scene's RenderRegistry and disabling removes it.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// Reversed bounds are put in order first, and equal ones return without drawing from Random, so a
// fixed value leaves the random sequence untouched.
float Pick(const ParticleSystem::Range& range) {
    return range.min == range.max ? range.min
                                  : Random::Range(std::min(range.min, range.max), std::max(range.min, range.max));
}

// The systems of the active objects from `object` down, walked in place: effects are played
// for every hit, and collecting them into a list would allocate each time.
template <typename F>
void ForEachActiveSystem(const GameObject& object, F&& apply) {
    // An inactive object ends the walk for its whole subtree.
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        if (component->IsDestroying()) continue;
        if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) apply(*system);
    }
    for (const Transform* child : object.transform().children()) ForEachActiveSystem(child->gameObject(), apply);
}

}  // namespace

void ParticleSystem::Play() {
    ForEachActiveSystem(gameObject(), [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop() {
    ForEachActiveSystem(gameObject(), [](ParticleSystem& system) { system.StopSelf(); });
}

void ParticleSystem::PlaySelf() {
    // Playing again while emitting does not restart the cycle; after a stop it does, and particles
    // still out stay.
    if (_emitting) return;
    _emitting = true;
    _playing = true;
    _cycleTime = 0.0f;
    _rateCarry = 0.0f;
}

void ParticleSystem::StopSelf() {
    _emitting = false;
    FinishIfDone();
}

void ParticleSystem::Clear() {
    _particles.clear();
    FinishIfDone();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::OnEnable() {
    RenderRegistry::Of(scene()).Add(*this);
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    RenderRegistry::Of(scene()).Remove(*this);
    // A pooled effect comes back clean.
    _particles.clear();
    // Reset directly because StopSelf could run stopAction here through FinishIfDone.
    _emitting = false;
    _playing = false;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float deltaSeconds) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(deltaSeconds > 0.0f)) return;
    const glm::vec3 pull(0.0f, -kGravity * gravityModifier * deltaSeconds, 0.0f);
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += deltaSeconds;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so removal is cheap but order is not kept; `i`
            // stays put because the moved particle still needs its step.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += pull;
        p.position += p.velocity * deltaSeconds;
        Refresh(p);
        ++i;
    }
    // Emission comes after the movement loop, so new particles start at age zero and first move in
    // the next step.
    if (_emitting) Advance(deltaSeconds);
    FinishIfDone();
}

void ParticleSystem::Advance(float deltaSeconds) {
    const float cycle = duration > 0.0f ? duration : 0.0f;
    float remaining = deltaSeconds;
    // Walk the cycle in pieces so a long frame still fires every burst of every loop it spans.
    while (remaining > 0.0f && _emitting) {
        // With a looping 1 s cycle at 0.9, a 0.25 s frame becomes a step of 0.1 to the cycle's end
        // and one of 0.15 from its start.
        const float step = cycle > 0.0f ? std::min(remaining, cycle - _cycleTime) : remaining;
        FireBursts(_cycleTime, _cycleTime + step);
        _rateCarry += std::max(rateOverTime, 0.0f) * step;
        // The fraction is carried over: at 30 per second and 0.02 s steps, 0.6 emits nothing, then
        // 1.2 emits one and keeps 0.2. Particles refused by maxParticles are not owed later.
        const int due = static_cast<int>(_rateCarry);
        _rateCarry -= static_cast<float>(due);
        Emit(due);
        _cycleTime += step;
        remaining -= step;
        if (_cycleTime >= cycle) {
            if (!looping) {
                _emitting = false;
            } else if (cycle > 0.0f) {
                _cycleTime -= cycle;
            } else {
                break;  // a looping system without a cycle length only streams its rate
            }
        }
    }
}

void ParticleSystem::FireBursts(float from, float to) {
    for (const Burst& burst : bursts) {
        // The half-open interval leaves a burst exactly at `to` for the step that starts there, so
        // it does not fire twice.
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    }
}

void ParticleSystem::EmitOne() {
    const Transform& t = transform();
    glm::vec3 localPosition(0.0f);
    glm::vec3 localDirection(0.0f, 1.0f, 0.0f);
    const float radius = std::max(shape.radius, 0.0f);
    if (shape.kind == ShapeKind::Sphere) {
        const glm::vec3 v = Random::InsideUnitSphere();
        localPosition = v * radius;
        const float length = glm::length(v);
        // Too near the centre to normalise, the direction stays local up.
        if (length > 1e-5f) localDirection = v / length;
    } else {
        const glm::vec2 disc = Random::InsideUnitCircle() * radius;
        localPosition = {disc.x, 0.0f, disc.y};
        // Uniform over the cap of directions within the cone's angle.
        const float cosMax = std::cos(glm::radians(std::clamp(shape.angle, 0.0f, 180.0f)));
        // Equal steps of cosine cover equal areas of a sphere; at 60 degrees the cosine is spread
        // between 0.5 and 1.
        const float cosTheta = 1.0f - Random::Value() * (1.0f - cosMax);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = Random::Range(0.0f, glm::two_pi<float>());
        localDirection = {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    }
    Particle p;
    p.position = t.TransformPoint(localPosition);
    p.velocity = t.TransformDirection(localDirection) * Pick(startSpeed);
    // The floor keeps the division by lifetime in Refresh valid.
    p.lifetime = std::max(Pick(startLifetime), 1e-3f);
    p.startSize = std::max(Pick(startSize), 0.0f);
    p.startColor = startColor;
    Refresh(p);
    _particles.push_back(p);
}

void ParticleSystem::Refresh(Particle& p) const {
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const Color tint = colorOverLifetime.Evaluate(life);
    p.color = {p.startColor.r * tint.r, p.startColor.g * tint.g, p.startColor.b * tint.b, p.startColor.a * tint.a};
    // With endSizeScale 0.5, a 0.2 particle is 0.15 at half its life.
    p.size = p.startSize * (1.0f + (endSizeScale - 1.0f) * life);
}

void ParticleSystem::FinishIfDone() {
    if (!_playing || _emitting || !_particles.empty()) return;
    // Cleared before the action so it runs once per play; particles from Emit on a system that was
    // not played never trigger it.
    _playing = false;
    switch (stopAction) {
        case StopAction::None:
            break;
        case StopAction::Disable:
            gameObject().SetActive(false);
            break;
        case StopAction::Destroy:
            scene().Destroy(gameObject());
            break;
    }
}

}  // namespace engine
