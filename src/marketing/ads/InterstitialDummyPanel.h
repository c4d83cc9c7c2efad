#pragma once
// The dummy interstitial: a full-screen panel over the whole UI with a close button. While it
// shows the game stands still and every touch lands on it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace VantorGames::Marketing::Ads {

class InterstitialDummyPanel : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> closeButton;

    bool IsInitialized() const { return _isInitialized; }
    bool IsShown() const { return _isShown; }

    // Wires the close button.
    void Initialize();
    // Visible, usable and catching every touch, or none of these.
    void SetVisibility(bool isVisible);
    // Pauses the game and shows the panel; nothing while it is already shown.
    void ShowPanel();

    engine::Event<> OnShown;
    engine::Event<> OnClosed;

    void Awake() override { SetVisibility(false); }

    static void Describe(engine::TypeDescriptor<InterstitialDummyPanel>& d);

private:
    void CloseButton_OnClick();

    bool _isInitialized = false;
    bool _isShown = false;
};

}  // namespace VantorGames::Marketing::Ads
