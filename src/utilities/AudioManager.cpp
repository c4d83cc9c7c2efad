/*
 * Turns a request for a sound into a playing source. Initialize indexes the authored entries by
 * sound and builds the pool; Play finds the entry, takes a source from the pool and starts it, and
 * the source hands itself back when it is released. The index holds pointers into
 * audioConfigs.AudioClipDatas, so that vector must not grow, shrink or be replaced without
 * initialising again. What is playing is not recorded separately: it is read from the manager's
 * child objects, which carry the sound they play.
 */
#include "utilities/AudioManager.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/save/PlayerPrefs.h"
#include "game/PlayerPrefKeys.h"
#include "utilities/HapticManager.h"
#include "utilities/RemoteConfigHelper.h"

#include <algorithm>

void AudioManager::Initialize() {
    // Initialised again: the sources of the first pool go with it, playing or not, so none is
    // ever returned to a pool that no longer exists.
    if (_pool) {
        for (AudioSourceManager* source : PlayingSources()) {
            // Cut the link to the old pool first, so a late Release on this source only resets it.
            source->AssignedPool = nullptr;
            source->ResetSource();
            scene().Destroy(source->gameObject());
        }
        _pool->Clear();
    }
    _idAssetPairs.clear();
    for (AudioClipData& entry : audioConfigs.AudioClipDatas) {
        // The first entry of a sound wins; a later one is neither indexed nor given a clip.
        if (!_idAssetPairs.emplace(entry.SoundID, &entry).second) {
            engine::Log::Warning("audio: a second entry for sound {} is ignored", SoundIDName(entry.SoundID));
            continue;
        }
        // An entry without a clip name stays in the index, so its haptic preset still works.
        if (!entry.AudioClip.empty()) entry.Clip = engine::AudioClipLibrary::Get(entry.AudioClip);
    }
    AudioSourceManager::Pool::Actions actions;
    actions.create = [this] { return CreateSource(); };
    actions.onDestroy = [this](engine::Ref<AudioSourceManager>& source) {
        if (AudioSourceManager* s = source.get()) scene().Destroy(s->gameObject());
    };
    // The limits are raised to at least 0 before the cast, since a negative int would become a
    // huge size. CreateSource reads _pool, so it has to be assigned before the first Get.
    _pool = std::make_unique<AudioSourceManager::Pool>(std::move(actions), static_cast<std::size_t>(std::max(0, defaultCapacity)),
                                                       static_cast<std::size_t>(std::max(0, maxCapacity)));
    // Pre-warm: the first sound of the game then needs no new object.
    if (AudioSourceManager* first = _pool->Get().get()) first->Release();
    _isInitialized = true;
}

engine::Ref<AudioSourceManager> AudioManager::CreateSource() {
    // Parented to the manager, because PlayingSources finds sources by walking its children.
    engine::GameObject& object = scene().CreateGameObject("AudioSource", &transform());
    auto& source = object.AddComponent<AudioSourceManager>();
    source.audioSource.Reset(&object.AddComponent<engine::AudioSource>());
    source.AssignedPool = _pool.get();
    source.ResetSource();
    return engine::Ref<AudioSourceManager>(source);
}

void AudioManager::ApplyRemoteConfigs() {
    for (AudioClipData& entry : audioConfigs.AudioClipDatas) {
        // Play reads the switch and the volume from the entry each time, so new values count from
        // the next play; a source already playing keeps its volume.
        RemoteConfigHelper::ApplyRemoteConfigForInstance(entry, true, SoundIDName(entry.SoundID));
    }
    RemoteConfigHelper::ApplyRemoteConfigForInstance(audioConfigs, true);
    _isRemoteConfigApplied = true;
}

void AudioManager::PlaySound(SoundID soundID, bool dominate, float pitch, bool isLoop) {
    if (AudioManager* manager = Instance()) manager->Play(soundID, dominate, pitch, isLoop);
}

void AudioManager::StopSound(SoundID soundID) {
    if (AudioManager* manager = Instance()) manager->Stop(soundID);
}

void AudioManager::Play(SoundID soundID, bool dominate, float pitch, bool isLoop) {
    const auto found = _idAssetPairs.find(soundID);
    if (found == _idAssetPairs.end() || !_pool) {
        // Once per sound: a missing entry is a content slip, and the game asks for some sounds
        // many times a second.
        if (_reportedMissing.insert(soundID).second) {
            if (_pool) {
                engine::Log::Warning("audio: sound {} has no authored entry; it plays nothing", SoundIDName(soundID));
            } else {
                engine::Log::Warning("audio: sound {} asked for before the audio manager was initialised",
                                     SoundIDName(soundID));
            }
        }
        return;
    }
    AudioClipData& entry = *found->second;
    // Felt before the sound switch and the interval are checked, so a repeat that comes too soon
    // to be heard still gives its haptic.
    if (entry.hapticPreset != HapticPreset::None) HapticManager::DoHaptic(entry.hapticPreset, false);
    if (!IsSoundEnabled() || !entry.Enabled) return;
    const float now = static_cast<float>(engine::Time::time());
    // With an interval of 0.1 and a last play at 5.00, a request at 5.06 is dropped and one at
    // 5.12 plays. A dropped request leaves LastPlayTime alone, so steady requests cannot hold a
    // sound silent.
    if (!dominate && now - entry.LastPlayTime < audioConfigs.MinSoundInterval) return;
    _current = _pool->Get();
    AudioSourceManager* source = _current.get();
    if (!source) return;
    if (entry.EnableRandomPitch) {
        // Replaces the pitch the caller passed.
        pitch = engine::Random::Range(audioConfigs.RandomPitchRange.x, audioConfigs.RandomPitchRange.y);
    }
    source->PlaySound(soundID, entry.Clip, entry.Volume, pitch, isLoop);
    // Dominating plays are stamped too, so they hold back the ordinary requests that follow.
    entry.LastPlayTime = now;
}

void AudioManager::Stop(SoundID soundID) {
    for (AudioSourceManager* source : PlayingSources()) {
        if (source->currentSoundID == soundID) {
            source->Release();
            return;
        }
    }
}

// Builds a separate list, so callers can release or destroy sources while they walk it. Idle
// sources are children as well; their SoundID::None keeps them out.
std::vector<AudioSourceManager*> AudioManager::PlayingSources() const {
    std::vector<AudioSourceManager*> playing;
    for (engine::Transform* child : transform().children()) {
        auto* source = child->gameObject().GetComponent<AudioSourceManager>();
        if (source && source->currentSoundID != SoundID::None) playing.push_back(source);
    }
    return playing;
}

// Sound counts as on until a choice has been stored.
bool AudioManager::IsSoundEnabled() { return engine::PlayerPrefs::GetInt(PlayerPrefKeys::IsSoundEnabled, 1) == 1; }

void AudioManager::SetIsSoundEnabled(bool enabled) {
    engine::PlayerPrefs::SetInt(PlayerPrefKeys::IsSoundEnabled, enabled ? 1 : 0);
    // Off means silent now, not after the fanfare that is still ringing.
    AudioManager* manager = Instance();
    if (enabled || !manager) return;
    for (AudioSourceManager* source : manager->PlayingSources()) source->Release();
}

void AudioManager::OnDestroy() {
    // The pool's callbacks capture this manager, so the pool is emptied before the base class
    // takes its turn.
    if (_pool) _pool->Clear();
    Singleton<AudioManager>::OnDestroy();
}

void AudioManager::Describe(engine::TypeDescriptor<AudioManager>& d) {
    d.Field("audioConfigs", &AudioManager::audioConfigs);
    d.Field("defaultCapacity", &AudioManager::defaultCapacity).Range(0, 1000);
    d.Field("maxCapacity", &AudioManager::maxCapacity).Range(0, 1000);
}
