/*
 * Keeps one shared list of recipes, looked up by linear search on the name. Load builds a
 * replacement list and carries over the clips of unchanged recipes; Get creates a missing clip
 * through AudioSynth and caches it in the entry.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

struct Entry {
    SoundRecipe recipe;
    std::shared_ptr<const AudioClip> clip;  // synthesised on first use
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// With duplicate names the first entry wins; the pointer holds only until Load replaces the list.
Entry* Find(std::string_view name) {
    auto& entries = Entries();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.recipe.name == name; });
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

void AudioClipLibrary::Load(std::vector<SoundRecipe> recipes) {
    std::vector<Entry> loaded;
    loaded.reserve(recipes.size());
    for (SoundRecipe& recipe : recipes) {
        const Entry* before = Find(recipe.name);
        loaded.push_back({std::move(recipe), nullptr});
        // Compares with loaded.back(), since `recipe` has been moved from; `before` points into
        // the old list, still intact here.
        if (before && before->recipe == loaded.back().recipe) loaded.back().clip = before->clip;
    }
    Entries() = std::move(loaded);
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Get(std::string_view name) {
    Entry* entry = Find(name);
    if (!entry) {
        Log::Warning("No sound named '{}' in the clip library", name);
        return nullptr;
    }
    if (!entry->clip) entry->clip = AudioSynth::Render(entry->recipe);
    return entry->clip;
}

bool AudioClipLibrary::Contains(std::string_view name) { return Find(name) != nullptr; }

}  // namespace engine
