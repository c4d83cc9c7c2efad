#include "engine/audio/AudioClipLibrary.h"

#include "engine/audio/AudioSynth.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using Wave = SoundLayer::Wave;

// Notes of the jingles, in Hz.
constexpr float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, C6 = 1046.5f, B5 = 987.77f, E6 = 1318.5f;
constexpr float G4 = 392.0f, E4 = 329.63f, C4 = 261.63f, G3 = 196.0f, G6 = 1567.98f;

std::vector<SoundRecipe> Recipes() {
    return {
        // A short, dry pop so that several volleys a second do not smear together.
        {"shot", {{Wave::Noise, 0, 0.08f, 6000, 1500, 0.001f, 2, 0.5f}, {Wave::Square, 0, 0.07f, 900, 200, 0.001f, 2, 0.18f}}},
        {"hit", {{Wave::Noise, 0, 0.06f, 3000, 800, 0.001f, 2, 0.5f}, {Wave::Sine, 0, 0.08f, 220, 110, 0.002f, 1.5f, 0.4f}}},
        {"coin", {{Wave::Triangle, 0, 0.07f, B5, B5, 0.002f, 0.5f, 0.45f}, {Wave::Triangle, 0.07f, 0.25f, E6, E6, 0.002f, 1.5f, 0.45f}}},
        {"click", {{Wave::Sine, 0, 0.035f, 1500, 1000, 0.001f, 2, 0.5f}}},
        {"success",
         {{Wave::Triangle, 0, 0.14f, C5, C5, 0.005f, 1, 0.4f},
          {Wave::Triangle, 0.12f, 0.14f, E5, E5, 0.005f, 1, 0.4f},
          {Wave::Triangle, 0.24f, 0.14f, G5, G5, 0.005f, 1, 0.4f},
          {Wave::Triangle, 0.36f, 0.5f, C6, C6, 0.005f, 1.5f, 0.45f},
          {Wave::Sine, 0.36f, 0.5f, C5, C5, 0.01f, 1.5f, 0.25f}}},
        {"fail",
         {{Wave::Saw, 0, 0.2f, G4, G4 * 0.97f, 0.005f, 1, 0.25f},
          {Wave::Saw, 0.2f, 0.2f, E4, E4 * 0.97f, 0.005f, 1, 0.25f},
          {Wave::Saw, 0.4f, 0.45f, C4, G3, 0.005f, 1.2f, 0.3f}}},
        {"upgrade", {{Wave::Sine, 0, 0.3f, 400, 1200, 0.01f, 1, 0.45f}, {Wave::Triangle, 0.25f, 0.22f, G6, G6, 0.003f, 2, 0.3f}}},
        {"card", {{Wave::Noise, 0, 0.12f, 1200, 4000, 0.02f, 1.5f, 0.35f}, {Wave::Sine, 0, 0.05f, 600, 900, 0.002f, 1, 0.25f}}},
        {"explosion", {{Wave::Noise, 0, 0.8f, 2000, 150, 0.002f, 2, 0.8f}, {Wave::Sine, 0, 0.5f, 80, 30, 0.005f, 1.5f, 0.6f}}},
        {"break", {{Wave::Noise, 0, 0.25f, 4000, 600, 0.001f, 2.5f, 0.6f}, {Wave::Square, 0, 0.1f, 300, 120, 0.001f, 2, 0.15f}}},
        {"gate", {{Wave::Sine, 0, 0.2f, 1400, 1400, 0.002f, 2, 0.35f}, {Wave::Sine, 0, 0.2f, 2100, 2100, 0.002f, 3, 0.2f}}},
        {"tick", {{Wave::Square, 0, 0.025f, 2200, 1800, 0.001f, 2, 0.2f}}},
        {"pop", {{Wave::Sine, 0, 0.08f, 300, 900, 0.002f, 1.5f, 0.5f}}},
    };
}

struct Entry {
    SoundRecipe recipe;
    std::shared_ptr<const AudioClip> clip;  // synthesised on first use
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries = [] {
        std::vector<Entry> made;
        for (SoundRecipe& recipe : Recipes()) made.push_back({std::move(recipe), nullptr});
        return made;
    }();
    return entries;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClipLibrary::Get(std::string_view name) {
    for (Entry& entry : Entries()) {
        if (entry.recipe.name != name) continue;
        if (!entry.clip) entry.clip = AudioSynth::Render(entry.recipe);
        return entry.clip;
    }
    Log::Warning("No sound named '{}' in the clip library", name);
    return nullptr;
}

std::vector<std::string_view> AudioClipLibrary::Names() {
    std::vector<std::string_view> names;
    for (const Entry& entry : Entries()) names.push_back(entry.recipe.name);
    return names;
}

void AudioClipLibrary::Preload() {
    for (Entry& entry : Entries()) {
        if (!entry.clip) entry.clip = AudioSynth::Render(entry.recipe);
    }
}

}  // namespace engine
