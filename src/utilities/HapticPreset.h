#pragma once
// The game names the haptics facility's preset patterns exactly as the facility does, so the
// game's presets are the engine's (authored content and the debug panel use the same names).

#include "engine/services/HapticPreset.h"

using HapticPreset = engine::HapticPreset;
