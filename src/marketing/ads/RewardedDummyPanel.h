#pragma once
// The dummy rewarded ad: a full-screen panel with a close button (no reward) and a get-reward
// button, shown 1.5 seconds of game time after it is asked for, as a real ad takes a moment to
// start. While it shows the game stands still and every touch lands on it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace VantorGames::Marketing::Ads {

class RewardedDummyPanel : public engine::Component {
public:
    static constexpr float ShowDelay = 1.5f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> getRewardButton;

    bool IsInitialized() const { return _isInitialized; }
    bool IsShown() const { return _isShown; }
    // Asked for and waiting for its delay.
    bool IsDelayingShowPanel() const { return _isDelayingShowPanel; }

    // Wires the two buttons.
    void Initialize();
    void SetVisibility(bool isVisible);
    // Shows the panel after the delay; nothing while a delayed show is already running.
    void ShowPanel();

    engine::Event<> OnShown;
    // (rewardEarned)
    engine::Event<bool> OnClosed;

    void Awake() override { SetVisibility(false); }

    static void Describe(engine::TypeDescriptor<RewardedDummyPanel>& d);

private:
    void ShowAfterDelay();
    void Close(bool rewardEarned);

    bool _isInitialized = false;
    bool _isShown = false;
    bool _isDelayingShowPanel = false;
};

}  // namespace VantorGames::Marketing::Ads
