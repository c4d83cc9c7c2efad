/*
 * Simulates an ad network with timestamps and two panels in place of real requests. Prepare
 * subscribes to the panels' events, and the handlers turn these into the base class's started and
 * finished reports, so a show runs from the request through the panel to the player's click and
 * back out as a report. The banner has no panel: OnUpdate compares the clock with the last load
 * request and reports the result. The outcomes given at construction decide whether a step
 * succeeds, waits or fails.
 */
#include "marketing/ads/DummyAdPlatform.h"

#include "engine/core/Time.h"
#include "marketing/MarketingConfigs.h"

namespace VantorGames::Marketing::Ads {

using Fill = DummyAdOutcomes::Fill;
using Show = DummyAdOutcomes::Show;

// The panel subscriptions capture a bare this, so they have to end before the adapter's memory
// goes.
DummyAdPlatform::~DummyAdPlatform() { Unsubscribe(); }

void DummyAdPlatform::Prepare(InterstitialDummyPanel* interstitialDummyPanel, RewardedDummyPanel* rewardedDummyPanel) {
    // Must run while the refs still point at the old panels, because the tokens are useless
    // without them. Otherwise preparing the same panel twice would report each of its shows twice.
    Unsubscribe();
    _interstitialDummyPanel.Reset(interstitialDummyPanel);
    _rewardedDummyPanel.Reset(rewardedDummyPanel);
    // The adapter is no scene object, so its subscriptions are held by token and ended with it.
    if (interstitialDummyPanel) {
        interstitialDummyPanel->Initialize();
        _interstitialShownToken = interstitialDummyPanel->OnShown.Subscribe([this] { InterstitialPanel_OnShown(); });
        _interstitialClosedToken = interstitialDummyPanel->OnClosed.Subscribe([this] { InterstitialPanel_OnClosed(); });
    }
    if (rewardedDummyPanel) {
        rewardedDummyPanel->Initialize();
        _rewardedShownToken = rewardedDummyPanel->OnShown.Subscribe([this] { RewardedPanel_OnShown(); });
        _rewardedClosedToken =
            rewardedDummyPanel->OnClosed.Subscribe([this](bool rewardEarned) { RewardedPanel_OnClosed(rewardEarned); });
    }
}

void DummyAdPlatform::Unsubscribe() {
    if (InterstitialDummyPanel* panel = _interstitialDummyPanel.get()) {
        panel->OnShown.Unsubscribe(_interstitialShownToken);
        panel->OnClosed.Unsubscribe(_interstitialClosedToken);
    }
    if (RewardedDummyPanel* panel = _rewardedDummyPanel.get()) {
        panel->OnShown.Unsubscribe(_rewardedShownToken);
        panel->OnClosed.Unsubscribe(_rewardedClosedToken);
    }
}

void DummyAdPlatform::OnInitialize() {
    // The first rewarded wait counts from here. Both fields are set before InitializeCompleted so
    // that whatever it triggers already sees them.
    _rewardedDummyLastShowStartTime = engine::Time::time();
    _bannerDummyLoadCompleteEventSent = false;
    InitializeCompleted();
}

void DummyAdPlatform::OnUpdate() {
    if (_bannerDummyLoadCompleteEventSent) return;
    // With None the failure waits as long as a success would under Delayed. On the 3 second
    // fallback, a request made at time 10 is answered by the first update at 13 or later.
    const float loadDuration =
        _outcomes.fill == Fill::Ok ? 0.0f : (MarketingConfigs() ? MarketingConfigs()->BannerDummyFakeLoadDuration : 3.0f);
    if (engine::Time::time() - _bannerDummyLastLoadRequestTime < loadDuration) return;
    // One result per initialisation: a later LoadBanner moves the request time, but only
    // OnInitialize clears this flag.
    _bannerDummyLoadCompleteEventSent = true;
    if (_outcomes.fill == Fill::None) {
        BannerLoadFinished(false, "No fill");
    } else {
        BannerLoadFinished(true, "");
    }
}

void DummyAdPlatform::LoadBanner() { _bannerDummyLastLoadRequestTime = engine::Time::time(); }

// Delayed counts as ready at once here, as interstitials have no fake load time.
bool DummyAdPlatform::IsInterstitialReady() const { return _outcomes.fill != Fill::None; }

void DummyAdPlatform::ShowInterstitial(InterstitialAdSource /*interSource*/) {
    InterstitialDummyPanel* panel = _interstitialDummyPanel.get();
    // The failure is reported inside this call and with no start before it, so the caller must
    // have stored its request before asking.
    if (_outcomes.show == Show::Fail || !panel) return InterstitialShowFinished(false);
    panel->ShowPanel();
}

bool DummyAdPlatform::IsRewardedReady() const {
    switch (_outcomes.fill) {
        case Fill::None: return false;
        case Fill::Ok: return true;
        case Fill::Delayed: break;
    }
    const float loadDuration = MarketingConfigs() ? MarketingConfigs()->RewardedDummyFakeLoadDuration : 4.0f;
    // With the 4 second fallback, an ad that appeared at time 20 keeps this false until 24.
    return engine::Time::time() - _rewardedDummyLastShowStartTime >= loadDuration;
}

void DummyAdPlatform::ShowRewarded(RewardedAdCategory /*category*/, RewardedAdSource /*source*/,
                                   const std::string& /*origin*/) {
    RewardedDummyPanel* panel = _rewardedDummyPanel.get();
    if (_outcomes.show == Show::Fail || !panel) return RewardedShowFinished(false, false);
    panel->ShowPanel();
}

void DummyAdPlatform::RewardedPanel_OnShown() {
    // Stamped before the report, so a listener that asks IsRewardedReady already gets the new
    // wait. A failed show never gets here and leaves the old wait as it was.
    _rewardedDummyLastShowStartTime = engine::Time::time();
    RewardedShowStarted();
}

}  // namespace VantorGames::Marketing::Ads
