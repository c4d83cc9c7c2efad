/*
 * Answers popup offers one frame at a time: Act finds the open panel, lets the reading time pass,
 * asks Answer for a button and taps it. After a claim or purchase it waits longer for the panel to
 * close, then falls back to no thanks. While a panel is open, Act returns true even when it only
 * waits.
 */
#include "OfferBot.h"

#include "ending/NoThanksButton.h"
#include "ending/RewardedButton.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "offers/NoAdsPopupOfferPanel.h"
#include "offers/PopupOfferPanelBase.h"

namespace {

// Frames at 60 a second: reading the offer (the no-thanks button is usable after two seconds),
// and waiting for a claim's answer before giving it up.
constexpr std::int64_t kReadFrames = 130;
constexpr std::int64_t kClaimPatienceFrames = 60 * 8;

bool Usable(engine::Button* button) { return button && button->IsInteractable(); }

}  // namespace

OfferBot::OfferBot(engine::Scene& scene, const AppOptions& options, TapButton tap)
    : _scene(scene), _options(options), _tap(std::move(tap)) {}

bool OfferBot::Act() {
    PopupOfferPanelBase* open = nullptr;
    // The last one opened draws on top.
    for (PopupOfferPanelBase* panel : _scene.FindObjectsOfType<PopupOfferPanelBase>()) {
        if (panel->IsShown()) open = panel;
    }
    if (!open) {
        // Forgetting the panel makes the same one start afresh when it is shown again.
        _panel = nullptr;
        return false;
    }
    if (open != _panel) {
        _panel = open;
        _frames = 0;
        _claimed = false;
    }
    ++_frames;
    // The first tap can come on frame 130. After a claim the count restarts, and giving up waits
    // until frame 480, eight seconds.
    if (_frames < kReadFrames || (_claimed && _frames < kClaimPatienceFrames)) return true;
    engine::Button* answer = Answer(*open, _claimed);
    // The count is kept, so an unusable button is tried again next frame.
    if (!Usable(answer)) return true;
    // True only after a first tap on something other than no thanks; giving up clears it.
    _claimed = !_claimed && answer != (open->noThanksButton ? open->noThanksButton->Button() : nullptr);
    _frames = 0;
    _tap(*answer);
    return true;
}

engine::Button* OfferBot::Answer(PopupOfferPanelBase& panel, bool giveUpClaim) const {
    engine::Button* noThanks = panel.noThanksButton ? panel.noThanksButton->Button() : nullptr;
    if (giveUpClaim) return noThanks;
    if (auto* noAds = dynamic_cast<NoAdsPopupOfferPanel*>(&panel)) {
        return _options.purchase && Usable(noAds->purchaseButton.get()) ? noAds->purchaseButton.get() : noThanks;
    }
    RewardedButton* claim = panel.rewardedClaimButton.get();
    return _options.bot && claim && claim->IsUsable() && Usable(claim->Button()) ? claim->Button() : noThanks;
}
