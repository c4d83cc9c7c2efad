#pragma once
// Pairs a sound with a haptic preset, for feedback that is both heard and felt.

#include "engine/core/Singleton.h"
#include "utilities/HapticPreset.h"
#include "utilities/SoundID.h"

class FeelingsManager : public engine::Singleton<FeelingsManager> {
public:
    // The sound at pitch 1, not looped, and the preset, both with the same `dominate`.
    void Reaction(SoundID soundID, HapticPreset preset, bool dominate);
};
