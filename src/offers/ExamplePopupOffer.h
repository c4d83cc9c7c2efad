#pragma once
// The offer of a stronger main gun, for a rewarded ad, at the lifetime levels of
// ExamplePopupShownReadableLevelIndexes while the main gun has a level above its own. Its panel
// shows the current level's statistics beside the next one's; a claim upgrades the main gun
// collection by one level. Switching EnableExamplePopup off retires the offer for the run.

#include "offers/StatPopupOfferBase.h"
#include "squad/GunData.h"

class GunDataCollection;

class ExamplePopupOffer : public StatPopupOfferBase {
public:
    using StatPopupOfferBase::StatPopupOfferBase;

    std::string_view Key() const override { return "PowerIncreasePopupOffer"; }
    bool CanBeMissed() const override { return false; }

    // The levels compared when the offer last became due.
    const GunData& CurrentGunData() const { return _currentGunData; }
    const GunData& OfferredGunData() const { return _offerredGunData; }
    // The main gun's collection; null without a gun collection manager.
    GunDataCollection* gunDataCollection() const;

protected:
    void OnUnload() override {}
    bool CheckIfOfferMissed() override;
    void OnLevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex) override;
    void OnLevelFinished(int, int, bool) override {}
    void OnUpdate() override {}
    void OnOfferIsShown() override {}
    void OnOfferClosed(bool isClaimed) override;

private:
    GunData _currentGunData;
    GunData _offerredGunData;
};
