/*
 * Carries one offer through its showing: level numbers in, show request out, then the opening and
 * the outcome reported back. The active flag pairs OfferShown with OfferClosed, and the lifetime
 * level kept by LevelPrepared is the one saved on a claim. The schedule check and the miss check
 * both read that saved level back. Subclasses add their behaviour through protected hooks, which
 * the public methods call at fixed points.
 */
#include "offers/PopupOfferBase.h"

#include "engine/core/Log.h"
#include "engine/save/PlayerPrefs.h"
#include "game/GameplayController.h"
#include "game/GameConfigs.h"
#include "marketing/MarketingManager.h"
#include "offers/PopupOfferController.h"
#include "utilities/GenericUtilities.h"

#include <algorithm>

namespace {

using VantorGames::Marketing::MarketingManager;
using VantorGames::Marketing::Parameters;

Parameters FromMissedParameters(bool isFromMissed) {
    return Parameters::New().Set("IsFromMissed", isFromMissed ? "True" : "False");
}

}  // namespace

PopupOfferBase::PopupOfferBase(::GameplayController* gameplayController, PopupOfferController* popupOffersController)
    : _gameplayController(gameplayController), _popupOffersController(popupOffersController) {}

std::string PopupOfferBase::AnalyticsOrigin() const { return "PopupOffer_" + std::string(Key()); }

std::string PopupOfferBase::LastClaimedLifetimeReadableLevelIndexPrefKey() const {
    // For the key NoAdsOffer this gives NoAdsOffer_LastClaimedLifetimeReadableLevelIndex. Changing
    // a Key or the suffix loses touch with the claim levels already saved.
    return std::string(Key()) + std::string(LastClaimedSuffix);
}

int PopupOfferBase::LastClaimedLifetimeReadableLevelIndex() const {
    return engine::PlayerPrefs::GetInt(LastClaimedLifetimeReadableLevelIndexPrefKey(), -1);
}

void PopupOfferBase::SetLastClaimedLifetimeReadableLevelIndex(int value) const {
    engine::PlayerPrefs::SetInt(LastClaimedLifetimeReadableLevelIndexPrefKey(), value);
}

void PopupOfferBase::Unload() {
    // Subscribers go first, so an event raised during OnUnload reaches nobody.
    OnRequestPopupShow.Clear();
    OnRequestPopupClosed.Clear();
    OnUnload();
}

void PopupOfferBase::SetValidState(bool isValid) { _isOfferValid = isValid; }

void PopupOfferBase::LevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex) {
    // Stored before the hook, since the hook can ask for the popup and a later claim saves the
    // lifetime number.
    _sessionReadableLevelIndex = sessionReadableLevelIndex;
    _lifetimeReadableLevelIndex = lifetimeReadableLevelIndex;
    OnLevelPrepared(sessionReadableLevelIndex, lifetimeReadableLevelIndex);
    _isMissed = CheckIfOfferMissed();
}

void PopupOfferBase::LevelFinished(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex,
                                   bool levelCompletionStatus) {
    OnLevelFinished(sessionReadableLevelIndex, lifetimeReadableLevelIndex, levelCompletionStatus);
}

void PopupOfferBase::Update() { OnUpdate(); }

void PopupOfferBase::RequestPopupShow() { OnRequestPopupShow.Raise(*this); }

void PopupOfferBase::OfferShown() {
    if (_isOfferActive) {
        engine::Log::Warning("popup offer {} is already on screen; shown again, ignored", Key());
        return;
    }
    _isOfferActive = true;
    if (auto* analytics = MarketingManager::Analytics()) analytics->PopupShown(AnalyticsOrigin());
    OnOfferIsShown();
}

void PopupOfferBase::OfferClosed(bool isClaimed, bool isFromMissed) {
    if (!_isOfferActive) {
        engine::Log::Warning("popup offer {} closed while not on screen (claimed: {}); ignored", Key(), isClaimed);
        return;
    }
    // Cleared before the hook and the event below, so that a new showing started from either is
    // not refused by OfferShown.
    _isOfferActive = false;
    auto* analytics = MarketingManager::Analytics();
    if (isClaimed) {
        SetLastClaimedLifetimeReadableLevelIndex(_lifetimeReadableLevelIndex);
        if (analytics) analytics->PopupAccepted(AnalyticsOrigin(), FromMissedParameters(isFromMissed));
    } else if (analytics) {
        analytics->PopupRejected(AnalyticsOrigin(), FromMissedParameters(isFromMissed));
    }
    OnOfferClosed(isClaimed);
    // Checked after the claim level is saved, so a claim can clear the missed flag, and before the
    // event, so subscribers read the new value.
    _isMissed = CheckIfOfferMissed();
    OnRequestPopupClosed.Raise(*this, isClaimed);
}

bool PopupOfferBase::CheckShouldBeShownBasedOnLeveIndex(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex,
                                                        const std::vector<int>& readableLevelIndexesToShow,
                                                        bool canShownAtSessionStart) const {
    if (sessionReadableLevelIndex == 1 && !canShownAtSessionStart) return false;
    if (readableLevelIndexesToShow.empty()) return false;
    const GameConfigs* configs = GameConfigs::Instance();
    const bool canShowAgain = configs && configs->OfferPopupsCanBeShownIfClaimedAtSameLevel;
    if (!canShowAgain && lifetimeReadableLevelIndex == LastClaimedLifetimeReadableLevelIndex()) return false;
    const auto& list = readableLevelIndexesToShow;
    if (std::find(list.begin(), list.end(), lifetimeReadableLevelIndex) != list.end()) return true;
    // A single entry gives no step, so such an offer shows at that level alone.
    if (list.size() < 2) return false;
    const int last = list.back();
    // Past the list the last gap repeats. For [2, 4] the step is 2, so level 8 passes with (8 - 4)
    // % 2 = 0 and level 7 does not. The test step > 0 also keeps two equal last entries from
    // dividing by zero.
    const int step = last - list[list.size() - 2];
    return lifetimeReadableLevelIndex > last && step > 0 && (lifetimeReadableLevelIndex - last) % step == 0;
}

bool PopupOfferBase::LevelBasedOfferMissCheck(const std::vector<int>& showOfferReadableIndexes,
                                              int currentReadableLinearLevel) const {
    if (!CanBeMissed() || showOfferReadableIndexes.empty() ||
        currentReadableLinearLevel < showOfferReadableIndexes[0]) {
        return false;
    }
    // The showing due last before this level is the one whose successor lies beyond it.
    for (int idx = 0; idx + 1 <= currentReadableLinearLevel; ++idx) {
        // If the schedule runs 2, 4, 6, level 5 passes over index 0, since 5 is not below 4, and
        // stops at index 1, since 5 < 6. The due level is then 4, and the offer is missed if the
        // last claim was below 4. An offer never claimed reads as -1 and so counts as missed.
        // Level 4 also stops at index 1, so a level that is itself due is included.
        if (currentReadableLinearLevel < GenericUtilities::GetContinousData(showOfferReadableIndexes, idx + 1)) {
            const int due = GenericUtilities::GetContinousData(showOfferReadableIndexes, idx);
            return due > 0 && LastClaimedLifetimeReadableLevelIndex() < due;
        }
    }
    return false;
}
