/*
 * Runs one source through its cycle: PlaySound configures and starts it, a timer or a caller
 * releases it, and Release resets it before handing it to the pool, so the next user gets neutral
 * settings.
 */
#include "utilities/AudioSourceManager.h"

void AudioSourceManager::PlaySound(SoundID soundID, std::shared_ptr<const engine::AudioClip> clip, float volume,
                                   float pitch, bool isLoop) {
    currentSoundID = soundID;
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    source->SetPitch(pitch);
    source->SetVolume(volume);
    source->SetClip(std::move(clip));
    source->SetLoop(isLoop);
    source->Play();
    // A timer left from an earlier sound would otherwise release the source in the middle of this
    // one. Looped sounds get no timer and play until released.
    _releaseTimer.Cancel();
    if (!isLoop) _releaseTimer = engine::Timer::Register(source->clipLength(), [this] { Release(); }, {}, false, false, this);
}

void AudioSourceManager::ResetSource() {
    _releaseTimer.Cancel();
    currentSoundID = SoundID::None;
    if (engine::AudioSource* source = audioSource.get()) {
        source->Stop();
        source->SetPitch(1);
        source->SetVolume(1);
        source->SetClip(nullptr);
        source->SetLoop(false);
    }
}

void AudioSourceManager::Release() {
    ResetSource();
    if (AssignedPool) AssignedPool->Release(engine::Ref<AudioSourceManager>(this));
}

void AudioSourceManager::SetPool(Pool* pool) {
    AssignedPool = pool;
    Release();
}
