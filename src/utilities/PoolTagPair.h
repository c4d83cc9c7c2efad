#pragma once
// The keys of the shared pools, as code names them. The pool manager's entries must use the same
// keys; an effect whose key has no pool simply does not appear.

class PoolTagPair {
public:
    static constexpr const char* BulletFireParticleTag = "FireParticleBullet";
    // The fire bullet skill's flames on a burning target (timed 3 s).
    static constexpr const char* BurningEffectParticleTag = "BurningEffectParticle";
    // The burst when the character picks up a money pile (timed 4 s).
    static constexpr const char* MoneyParticleTag = "MoneyBlastParticleEffect";
    // Money piles dropped by the money bullet skill; a pile returns itself when picked up.
    static constexpr const char* MoneyPileTag = "MoneyPile";
    // The bleed bullet skill's drops (timed for the whole bleeding).
    static constexpr const char* BleedingParticleTag = "BleedingParticle";
    // The explosion skill's burst (timed 5 s).
    static constexpr const char* ExplosionParticleTag = "ExplosionParticle";
};
