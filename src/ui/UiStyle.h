#pragma once
// The look every screen of the game shares that code applies; the colours, fonts and sizes of
// the screens themselves are authored in content/ui. Nothing the player taps is smaller than
// MinTouchTarget reference pixels (at 1080×1920) on a side.

class UiStyle {
public:
    static constexpr float MinTouchTarget = 120.0f;

    // Panels grow from this scale to full size with an overshoot.
    static constexpr float PopInFromScale = 0.85f;
    static constexpr float PopInDuration = 0.3f;
};
