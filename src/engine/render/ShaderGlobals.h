#pragma once
// Values every shader sees, set by name from game code (the game's shared material state).
// The renderer reads the names it knows each frame; unknown names are kept but unused.
//
// "_BackgroundDesaturation" (0..1) greys what lies behind the play area: the sky and every
// material flagged `background` (the decoration beside the road). Everything else — the road
// and what stands on it, texts, particles: what the player must read — keeps its colour.

#include <map>
#include <string>
#include <string_view>

namespace engine {

class ShaderGlobals {
public:
    static constexpr std::string_view BackgroundDesaturation = "_BackgroundDesaturation";

    static void SetFloat(std::string_view name, float value);
    // `fallback` when never set.
    static float GetFloat(std::string_view name, float fallback = 0.0f);
    // Forgets every value (between tests and runs).
    static void Reset();

private:
    static inline std::map<std::string, float, std::less<>> _floats;
};

}  // namespace engine
