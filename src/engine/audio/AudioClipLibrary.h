#pragma once
// The sounds content names, synthesised from the recipes content hands over, each the first
// time it is asked for, so no sound files ship. Loading again replaces the recipes; a clip whose
// recipe did not change keeps its samples, and clips handed out earlier stay valid.

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AudioClipLibrary {
public:
    static void Load(std::vector<SoundRecipe> recipes);
    // Null, with a warning, for a name that no loaded recipe has.
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
    static bool Contains(std::string_view name);
};

}  // namespace engine
