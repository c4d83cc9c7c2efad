#pragma once
// The offer of a higher limit on the math gates' numbers, for a rewarded ad, at the lifetime
// levels of MathGateLimitPopupShownReadableLevelIndexes. A claim raises the saved limit step
// and the gates of the level in front of the player take the new limit at once. Switching
// EnableMathGateLimitPopup off retires the offer for the run.

#include "offers/PopupOfferBase.h"

class MathGateLimitPopupOffer : public PopupOfferBase {
public:
    using PopupOfferBase::PopupOfferBase;

    std::string_view Key() const override { return "MathGateLimitOffer"; }
    bool CanBeMissed() const override { return false; }

protected:
    void OnUnload() override {}
    bool CheckIfOfferMissed() override;
    void OnLevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex) override;
    void OnLevelFinished(int, int, bool) override {}
    void OnUpdate() override {}
    void OnOfferIsShown() override {}
    void OnOfferClosed(bool isClaimed) override;
};
