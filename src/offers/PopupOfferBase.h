#pragma once
// One popup offer between levels: it decides for itself when it wants to be shown (at a level
// preparation, or on something it listens to), asks for its panel through OnRequestPopupShow
// and acts when the player claims it. Its panel reports the opening (OfferShown) and the
// outcome (OfferClosed); both go to analytics as "PopupOffer_" + Key. The lifetime level at
// which the offer was last claimed is saved under its key, so retrying that level does not
// offer it again.
//
// An offer opens and closes once per showing: a second OfferShown while it is on screen, or an
// OfferClosed while it is not, is logged and ignored, so a confused panel can never report an
// outcome (or grant a claim) twice.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

class GameplayController;
class PopupOfferController;

class PopupOfferBase {
public:
    static constexpr std::string_view LastClaimedSuffix = "_LastClaimedLifetimeReadableLevelIndex";

    PopupOfferBase(::GameplayController* gameplayController, PopupOfferController* popupOffersController);
    virtual ~PopupOfferBase() = default;
    PopupOfferBase(const PopupOfferBase&) = delete;
    PopupOfferBase& operator=(const PopupOfferBase&) = delete;

    // The offer's name in analytics, ad placements and the save.
    virtual std::string_view Key() const = 0;
    virtual bool CanBeMissed() const = 0;

    // "PopupOffer_" + Key: the origin of the offer's reports and of its rewarded ad.
    std::string AnalyticsOrigin() const;
    std::string LastClaimedLifetimeReadableLevelIndexPrefKey() const;
    // -1 when the offer was never claimed.
    int LastClaimedLifetimeReadableLevelIndex() const;

    // Null once gone (or never given).
    ::GameplayController* GameplayController() const { return _gameplayController.get(); }
    PopupOfferController* PopupOffersController() const { return _popupOffersController.get(); }
    bool IsOfferValid() const { return _isOfferValid; }
    bool IsOfferActive() const { return _isOfferActive; }
    bool IsMissed() const { return _isMissed; }
    int SessionReadableLevelIndex() const { return _sessionReadableLevelIndex; }
    int LifetimeReadableLevelIndex() const { return _lifetimeReadableLevelIndex; }

    // Drops every subscriber of both events, then lets the offer let go of what it listens to.
    void Unload();
    void SetValidState(bool isValid);
    // Keeps the level numbers, lets the offer decide (it may ask to be shown right here), then
    // checks whether it was missed.
    void LevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex);
    void LevelFinished(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex, bool levelCompletionStatus);
    void Update();
    void RequestPopupShow();
    // By the panel: the offer is on screen.
    void OfferShown();
    // By the panel: the player decided. A claim saves the level and the offer acts on it.
    void OfferClosed(bool isClaimed, bool isFromMissed);

    // Whether an offer scheduled for these lifetime level numbers shows at this preparation:
    // at every listed number, then on past the last by the last step ([2, 4] gives 2, 4, 6, 8 …),
    // never at the first level of a session unless allowed, never again at the level where it
    // was claimed unless the configuration allows it.
    bool CheckShouldBeShownBasedOnLeveIndex(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex,
                                            const std::vector<int>& readableLevelIndexesToShow,
                                            bool canShownAtSessionStart) const;
    // Whether the last scheduled showing before this level went by without a claim; never for
    // an offer that cannot be missed.
    bool LevelBasedOfferMissCheck(const std::vector<int>& showOfferReadableIndexes,
                                  int currentReadableLinearLevel) const;

    // (offer)
    engine::Event<PopupOfferBase&> OnRequestPopupShow;
    // (offer, isClaimed)
    engine::Event<PopupOfferBase&, bool> OnRequestPopupClosed;

protected:
    virtual void OnUnload() = 0;
    virtual bool CheckIfOfferMissed() = 0;
    virtual void OnLevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex) = 0;
    virtual void OnLevelFinished(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex,
                                 bool levelCompletionStatus) = 0;
    virtual void OnUpdate() = 0;
    virtual void OnOfferIsShown() = 0;
    virtual void OnOfferClosed(bool isClaimed) = 0;

private:
    void SetLastClaimedLifetimeReadableLevelIndex(int value) const;

    engine::Ref<::GameplayController> _gameplayController;
    engine::Ref<PopupOfferController> _popupOffersController;
    bool _isOfferValid = true;
    bool _isOfferActive = false;
    bool _isMissed = false;
    int _sessionReadableLevelIndex = 0;
    int _lifetimeReadableLevelIndex = 0;
};
