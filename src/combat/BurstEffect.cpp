/*
 * Copies the authored ranges, end colour and emitter choice into the inherited particle system's
 * settings, and lists the fields a template may set. Awake reads the values once, so a later
 * change to lifetime, speed, size or an emitter field does nothing until Awake runs again.
 */
#include "combat/BurstEffect.h"

#include "engine/render/Gradient.h"

void BurstEffect::Awake() {
    startLifetime = {lifetime.x, lifetime.y};
    startSpeed = {speed.x, speed.y};
    startSize = {size.x, size.y};
    // White at birth leaves startColor as authored; the default endColor is white with alpha 0, so
    // particles fade without changing hue.
    colorOverLifetime = engine::Gradient::Between(engine::Color::White(), endColor);
    bursts.clear();
    // Clearing first leaves one burst at most, at time 0; with a burstCount of 0 only rateOverTime
    // emits.
    if (burstCount > 0) bursts.push_back({0.0f, burstCount});
    shape.kind = emitter == Emitter::Cone ? ShapeKind::Cone : ShapeKind::Sphere;
    shape.angle = emitterAngle;
    shape.radius = emitterRadius;
}

void BurstEffect::Describe(engine::TypeDescriptor<BurstEffect>& d) {
    d.Field("duration", &engine::ParticleSystem::duration).Range(0.01, 60);
    d.Field("looping", &engine::ParticleSystem::looping);
    d.Field("playOnAwake", &engine::ParticleSystem::playOnAwake);
    d.Field("stopAction", &engine::ParticleSystem::stopAction);
    d.Field("startColor", &engine::ParticleSystem::startColor);
    d.Field("endColor", &BurstEffect::endColor);
    d.Field("endSizeScale", &engine::ParticleSystem::endSizeScale).Range(0, 100);
    d.Field("gravityModifier", &engine::ParticleSystem::gravityModifier).Range(-10, 10);
    d.Field("rateOverTime", &engine::ParticleSystem::rateOverTime).Range(0, 10000);
    d.Field("maxParticles", &engine::ParticleSystem::maxParticles).Range(1, 100000);
    d.Field("burstCount", &BurstEffect::burstCount).Range(0, 10000);
    d.Field("lifetime", &BurstEffect::lifetime);
    d.Field("speed", &BurstEffect::speed);
    d.Field("size", &BurstEffect::size);
    d.Field("emitter", &BurstEffect::emitter);
    d.Field("emitterAngle", &BurstEffect::emitterAngle).Range(0, 180);
    d.Field("emitterRadius", &BurstEffect::emitterRadius).Range(0, 100);
}
