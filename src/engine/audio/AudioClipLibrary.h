#pragma once
// The game's sounds, synthesised from recipes the first time the library is used (the game
// touches it at start-up), so no sound files ship. Content names clips by these names:
//   shot, hit, coin, click, success, fail, upgrade, card, explosion, break, gate, tick, pop

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AudioClipLibrary {
public:
    // Null, with a warning, for a name that is not in the library.
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
    static std::vector<std::string_view> Names();
    // Synthesises every clip now rather than on the first Get.
    static void Preload();
};

}  // namespace engine
