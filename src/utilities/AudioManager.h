#pragma once
// Plays every sound of the game by SoundID: looks up its authored entry, rate-limits repeats,
// randomises the pitch when the entry asks, and plays it on a pooled source that returns to the
// pool when the clip ends. A sound's haptic preset is felt even when sound is switched off. The
// player's sound switch is persisted under "IsSoundEnabled" and read at every play.

#include "engine/core/Singleton.h"
#include "engine/reflect/TypeDescriptor.h"
#include "utilities/AudioConfigs.h"
#include "utilities/AudioSourceManager.h"
#include "utilities/SoundID.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class AudioManager : public engine::Singleton<AudioManager> {
public:
    // The authored asset; the manager works on this copy.
    AudioConfigs audioConfigs;
    int defaultCapacity = 10;
    // Idle sources beyond this many are destroyed when they come back.
    int maxCapacity = 20;

    // Indexes the entries, resolves their clips and pre-warms one source.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    // Binds every entry under its sound's name, then the configuration itself.
    void ApplyRemoteConfigs();
    bool IsRemoteConfigApplied() const { return _isRemoteConfigApplied; }

    // On the single instance. A sound without an entry plays nothing.
    static void PlaySound(SoundID soundID, bool dominate, float pitch = 1.0f, bool isLoop = false);
    // Stops the first source playing this sound, if any.
    static void StopSound(SoundID soundID);

    static bool IsSoundEnabled();
    // Stored at once; switching off also silences what is playing.
    static void SetIsSoundEnabled(bool enabled);

    // The source the last played sound used.
    AudioSourceManager* currentAudioSourceManager() const { return _current.get(); }
    // Sources kept idle in the pool.
    std::size_t IdleSourceCount() const { return _pool ? _pool->CountInactive() : 0; }
    // The sources playing a sound now, in child order.
    std::vector<AudioSourceManager*> PlayingSources() const;

    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<AudioManager>& d);

private:
    void Play(SoundID soundID, bool dominate, float pitch, bool isLoop);
    void Stop(SoundID soundID);
    engine::Ref<AudioSourceManager> CreateSource();

    std::map<SoundID, AudioClipData*> _idAssetPairs;
    std::set<SoundID> _reportedMissing;
    std::unique_ptr<AudioSourceManager::Pool> _pool;
    engine::Ref<AudioSourceManager> _current;
    bool _isInitialized = false;
    bool _isRemoteConfigApplied = false;
};
