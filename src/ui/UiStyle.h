#pragma once
// The look every screen of the game shares: one bold font, rounded panels, big touch targets,
// the colour language of the world (money gold, positive green) and pop-in timings.

#include "engine/core/Color.h"

class UiStyle {
public:
    static constexpr engine::Color PanelColor{0.13f, 0.15f, 0.26f, 0.92f};
    static constexpr engine::Color BackdropColor{0.0f, 0.0f, 0.0f, 0.55f};
    static constexpr engine::Color LoadingBackground{0.36f, 0.56f, 0.86f, 1.0f};
    static constexpr engine::Color PrimaryButton{0.30f, 0.78f, 0.36f, 1.0f};
    static constexpr engine::Color SecondaryButton{0.26f, 0.48f, 0.92f, 1.0f};
    static constexpr engine::Color NeutralButton{0.92f, 0.92f, 0.95f, 1.0f};
    static constexpr engine::Color SwitchOff{0.55f, 0.57f, 0.63f, 1.0f};
    static constexpr engine::Color Money{1.0f, 0.80f, 0.18f, 1.0f};
    static constexpr engine::Color TextLight{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color TextDark{0.12f, 0.13f, 0.20f, 1.0f};
    static constexpr engine::Color Outline{0.05f, 0.06f, 0.12f, 1.0f};

    // Reference pixels at 1080×1920; nothing the player taps is smaller.
    static constexpr float MinTouchTarget = 120.0f;
    static constexpr float TitleSize = 110.0f;
    static constexpr float ButtonTextSize = 64.0f;
    static constexpr float BodyTextSize = 56.0f;

    // Panels grow from this scale to full size with an overshoot.
    static constexpr float PopInFromScale = 0.85f;
    static constexpr float PopInDuration = 0.3f;
};
