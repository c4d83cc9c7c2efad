#pragma once
// The haptics facility's preset patterns. The names are what authored content and the debug
// panel use.

#include "engine/reflect/EnumDescriptor.h"

namespace engine {

enum class HapticPreset {
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

inline void DescribeEnum(EnumDescriptor<HapticPreset>& d) {
    d.Value("None", HapticPreset::None)
        .Value("Selection", HapticPreset::Selection)
        .Value("Success", HapticPreset::Success)
        .Value("Warning", HapticPreset::Warning)
        .Value("Failure", HapticPreset::Failure)
        .Value("LightImpact", HapticPreset::LightImpact)
        .Value("MediumImpact", HapticPreset::MediumImpact)
        .Value("HeavyImpact", HapticPreset::HeavyImpact)
        .Value("RigidImpact", HapticPreset::RigidImpact)
        .Value("SoftImpact", HapticPreset::SoftImpact);
}

}  // namespace engine
