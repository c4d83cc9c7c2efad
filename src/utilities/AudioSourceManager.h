#pragma once
// One pooled audio source: plays a sound and, unless looped, goes back to its pool when the
// clip has played (in game time, so it stretches with slow motion and waits while frozen).

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/pool/ObjectPool.h"
#include "engine/timer/Timer.h"
#include "utilities/SoundID.h"

#include <memory>

class AudioSourceManager : public engine::Component {
public:
    using Pool = engine::ObjectPool<engine::Ref<AudioSourceManager>>;

    engine::Ref<engine::AudioSource> audioSource;
    Pool* AssignedPool = nullptr;
    SoundID currentSoundID = SoundID::None;

    void PlaySound(SoundID soundID, std::shared_ptr<const engine::AudioClip> clip, float volume, float pitch,
                   bool isLoop);
    void StopSound() { Release(); }
    // Idle again (no clip, pitch and volume 1, not looped) and back in the pool.
    void Release();
    // Stores the pool and releases into it.
    void SetPool(Pool* pool);
    // Idle without returning to the pool (a source just made for a Get).
    void ResetSource();

private:
    engine::Timer _releaseTimer;
};
