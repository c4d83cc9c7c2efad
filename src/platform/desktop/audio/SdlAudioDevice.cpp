#include "platform/desktop/audio/SdlAudioDevice.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

namespace {

constexpr int PreferredSampleRate = 48000;
// After a long stall only this much is mixed at once; the rest of the gap stays silent.
constexpr float MaxCatchUpSeconds = 0.25f;

}  // namespace

SdlAudioDevice::SdlAudioDevice(float latencySeconds) : _latency(std::clamp(latencySeconds, 0.01f, 0.5f)) {}

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open() {
    if (_device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning("No audio output ({}); the game plays without sound", SDL_GetError());
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = PreferredSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    SDL_AudioSpec obtained{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (_device == 0) {
        engine::Log::Warning("No audio device could be opened ({}); the game plays without sound", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    _sampleRate = obtained.freq;
    SDL_PauseAudioDevice(_device, 0);
    engine::Log::Info("Audio output: {} at {} Hz", SDL_GetCurrentAudioDriver(), _sampleRate);
    return true;
}

void SdlAudioDevice::Update(float realDeltaSeconds) {
    if (!_device) {
        // Lost mid-run: keep the sources moving so that they still end.
        if (_lost) engine::AudioMixer::Advance(realDeltaSeconds);
        return;
    }
    // What is still queued plays on; only the shortfall below the latency target is mixed.
    const auto queued = static_cast<int>(SDL_GetQueuedAudioSize(_device) / sizeof(float));
    const int target = static_cast<int>(_latency * _sampleRate);
    const int frames = std::min(target - queued, static_cast<int>(MaxCatchUpSeconds * _sampleRate));
    if (frames <= 0) return;
    _buffer.resize(static_cast<std::size_t>(frames));
    engine::AudioMixer::Mix(_buffer.data(), frames, _sampleRate);
    if (SDL_QueueAudio(_device, _buffer.data(), static_cast<Uint32>(frames * sizeof(float))) != 0) {
        engine::Log::Warning("The audio device stopped taking sound ({}); the game goes on without sound", SDL_GetError());
        Close();
        _lost = true;
    }
}

void SdlAudioDevice::Close() {
    if (!_device) return;
    SDL_CloseAudioDevice(_device);
    _device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform
