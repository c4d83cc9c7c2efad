#pragma once
// A stand-alone simulation of ads for running without any ad SDK: the banner counts as loaded
// after a delay (the ads manager's banner background is the visible dummy banner), an
// interstitial is a full-screen panel with a close button, and a rewarded ad is a full-screen
// panel with a close and a get-reward button, shown after a short delay. A rewarded ad is ready
// again a while after each one starts. The simulated network's fill and show outcomes
// (DummyAdOutcomes) can be set for tests.
//
// Prepare hands over the two panels; it must come before Initialize.

#include "engine/core/Ref.h"
#include "marketing/ads/AdPlatformBase.h"
#include "marketing/ads/DummyAdOutcomes.h"
#include "marketing/ads/InterstitialDummyPanel.h"
#include "marketing/ads/RewardedDummyPanel.h"

namespace VantorGames::Marketing::Ads {

class DummyAdPlatform final : public AdPlatformBase {
public:
    static constexpr float BannerHeight = 50;

    explicit DummyAdPlatform(DummyAdOutcomes outcomes = {}) : _outcomes(outcomes) {}
    ~DummyAdPlatform() override;

    InterstitialDummyPanel* InterstitialPanel() const { return _interstitialDummyPanel.get(); }
    RewardedDummyPanel* RewardedPanel() const { return _rewardedDummyPanel.get(); }

    // Either panel may be absent: its ads then fail to show.
    void Prepare(InterstitialDummyPanel* interstitialDummyPanel, RewardedDummyPanel* rewardedDummyPanel);

    bool IsBannerBackgroundAutoHandled() const override { return false; }
    bool IsInterstitialAutoHandled() const override { return false; }
    void LoadBanner() override;
    void DestroyBanner() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    float GetBannerHeight() const override { return BannerHeight; }
    void LoadInterstitial() override {}
    bool IsInterstitialReady() const override;
    void ShowInterstitial(InterstitialAdSource interSource) override;
    void LoadRewarded() override {}
    bool IsRewardedReady() const override;
    void ShowRewarded(RewardedAdCategory category, RewardedAdSource source, const std::string& origin) override;
    void OnUpdate() override;

protected:
    void OnInitialize() override;

private:
    void InterstitialPanel_OnShown() { InterstitialShowStarted(); }
    void InterstitialPanel_OnClosed() { InterstitialShowFinished(true); }
    void RewardedPanel_OnShown();
    void RewardedPanel_OnClosed(bool rewardEarned) { RewardedShowFinished(true, rewardEarned); }
    void Unsubscribe();

    DummyAdOutcomes _outcomes;
    engine::Ref<InterstitialDummyPanel> _interstitialDummyPanel;
    engine::Ref<RewardedDummyPanel> _rewardedDummyPanel;
    engine::EventToken _interstitialShownToken = 0;
    engine::EventToken _interstitialClosedToken = 0;
    engine::EventToken _rewardedShownToken = 0;
    engine::EventToken _rewardedClosedToken = 0;
    double _bannerDummyLastLoadRequestTime = -1;
    bool _bannerDummyLoadCompleteEventSent = false;
    double _rewardedDummyLastShowStartTime = 0;
};

}  // namespace VantorGames::Marketing::Ads
