#pragma once
// The gate across the road at the start of a mini game: a panel showing how many chips the mini
// game has counted, with a bar that eases towards the count. Its blocker box stops the player's
// bullets, so shots meant for chips never fly into the mini game. When the mini game begins the
// gate fades out and is destroyed.
//
// Our screen UI has no world canvases, so the panel is world geometry: `canvasSize` is the
// panel's width and height in world units, `canvasGroup` fades it and `progressBarImage` is a
// world bar.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class BoxCollider;
class WorldText;
}  // namespace engine

class WorldFadeGroup;
class WorldFillBar;

class MiniGameEntryGate : public engine::Component {
public:
    // Authored.
    glm::vec2 canvasSize{6.0f, 2.5f};
    engine::Ref<WorldFadeGroup> canvasGroup;
    engine::Ref<WorldFillBar> progressBarImage;
    engine::Ref<engine::WorldText> levelText;
    engine::Ref<engine::BoxCollider> projectileBlockerBox;
    float fadeOutDuration = 0.4f;

    // Sizes the blocker to the panel (0.15 deep, standing on the road); the bar starts empty.
    void Initialize();
    void SetText(const std::string& text);
    // Where the bar eases to, clamped to [0, 1].
    void UpdateProgressBarImageFillAmount(float fillAmount);
    // Fades the gate out, then destroys it.
    void FadeOut();

    bool IsInitialized() const { return _isInitialized; }
    float FillTarget() const { return _fillTarget; }

    // The bar moves towards a higher target by a share of the gap each frame and drops to a
    // lower one at once.
    void Update() override;

    static void Describe(engine::TypeDescriptor<MiniGameEntryGate>& d);

private:
    bool _isInitialized = false;
    float _fillTarget = 0.0f;
    float _fillSpeed = 10.0f;
    bool _fading = false;
};
