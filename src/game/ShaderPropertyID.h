#pragma once
// Names of material values the game sets by name: the main texture, the scrolling two-colour
// pattern of conveyor belts and speed bands, and where a shine sweep is on a UI image.

#include <string_view>

class ShaderPropertyID {
public:
    static constexpr std::string_view _MainTex = "_MainTex";
    static constexpr std::string_view _DoubleColorMap = "_DoubleColorMap";
    static constexpr std::string_view _ShineLocation = "_ShineLocation";
};
