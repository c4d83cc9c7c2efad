/*
 * Writes a preset's name to the log instead of playing it, using the names described for the
 * enumeration.
 */
#include "engine/services/LocalHapticsService.h"

#include "engine/core/Log.h"

namespace engine {

void LocalHapticsService::Play(HapticPreset preset) {
    if (!_enabled || preset == HapticPreset::None) return;
    // A number outside the described presets, such as 42, yields no name.
    const std::string* name = EnumInfoOf<HapticPreset>().NameOf(static_cast<std::int64_t>(preset));
    if (name) {
        Log::Debug("haptics: {}", *name);
    } else {
        Log::Warning("haptics: unknown preset {} ignored", static_cast<int>(preset));
    }
}

}  // namespace engine
