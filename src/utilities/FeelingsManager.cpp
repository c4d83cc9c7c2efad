/*
 * Fires the sound, then the haptic; a preset on the sound's own entry is requested as well.
 */
#include "utilities/FeelingsManager.h"

#include "utilities/AudioManager.h"
#include "utilities/HapticManager.h"

void FeelingsManager::Reaction(SoundID soundID, HapticPreset preset, bool dominate) {
    AudioManager::PlaySound(soundID, dominate, 1.0f, false);
    HapticManager::DoHaptic(preset, dominate);
}
