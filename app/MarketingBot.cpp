/*
 * Plays the part of a player facing ads, one Act call per frame. A shown ad comes first: the bot
 * waits, taps its button through the callback and keeps the frame to itself. Only with no ad on
 * screen, and in the menu, does it consider the no-ads purchase. Separately, event subscriptions
 * count the ads that start, until TakeAdsShown collects the numbers.
 */
#include "MarketingBot.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "marketing/MarketingManager.h"
#include "ui/NoAdsButton.h"

namespace {

using VantorGames::Marketing::MarketingManager;
using VantorGames::Marketing::Ads::DummyAdOutcomes;
using VantorGames::Marketing::Ads::InterstitialDummyPanel;
using VantorGames::Marketing::Ads::RewardedDummyPanel;

// How long the bot looks at an ad before it answers it (frames at 60 a second).
constexpr std::int64_t kWatchFrames = 60;

}  // namespace

MarketingBot::MarketingBot(engine::Scene& scene, const AppOptions& options, TapButton tap)
    : _scene(scene), _options(options), _tap(std::move(tap)) {}

MarketingBot::~MarketingBot() {
    // The handlers capture this, so they must go before the bot does. The ads object is fetched
    // again because it may be gone by now.
    if (auto* ads = MarketingManager::Ads(); ads && _subscribed) {
        ads->OnInterstitialShowStarted.Unsubscribe(_interstitialToken);
        ads->OnRewardedShowStarted.Unsubscribe(_rewardedToken);
    }
}

void MarketingBot::SubscribeOnce() {
    if (_subscribed) return;
    auto* ads = MarketingManager::Ads();
    // Without an ads object nothing is marked as subscribed, so the next call tries again.
    if (!ads) return;
    _interstitialToken = ads->OnInterstitialShowStarted.Subscribe([this] { ++_interstitials; });
    _rewardedToken = ads->OnRewardedShowStarted.Subscribe([this](const std::string&) { ++_rewarded; });
    _subscribed = true;
}

bool MarketingBot::Act(bool inMenu) {
    SubscribeOnce();
    for (InterstitialDummyPanel* panel : _scene.FindObjectsOfType<InterstitialDummyPanel>()) {
        if (!panel->IsShown()) continue;
        // One counter serves both kinds of ad. The first 59 frames only wait and the 60th answers;
        // a panel still shown after that is watched for another 60.
        if (++_adFrames < kWatchFrames) return true;
        _adFrames = 0;
        if (engine::Button* close = panel->closeButton.get()) _tap(*close);
        ++_interstitialsSatThrough;
        return true;
    }
    for (RewardedDummyPanel* panel : _scene.FindObjectsOfType<RewardedDummyPanel>()) {
        if (!panel->IsShown()) continue;
        if (++_adFrames < kWatchFrames) return true;
        _adFrames = 0;
        engine::Button* answer =
            _options.adShow == DummyAdOutcomes::Show::Ok ? panel->getRewardButton.get() : panel->closeButton.get();
        if (answer) _tap(*answer);
        return true;
    }
    // This count is never reset, unlike the one TakeAdsShown clears, so taking the numbers does
    // not delay the purchase.
    if (!inMenu || !_options.purchase || _boughtNoAds || _interstitialsSatThrough == 0) return false;
    for (NoAdsButton* noAds : _scene.FindObjectsOfType<NoAdsButton>()) {
        engine::Button* button = noAds->button.get();
        if (noAds->CurrentState() != NoAdsButton::State::Available || !button) continue;
        // Set before the tap, so the bot tries once whatever the purchase's outcome.
        _boughtNoAds = true;
        _tap(*button);
        return true;
    }
    return false;
}

nlohmann::ordered_json MarketingBot::TakeAdsShown() {
    nlohmann::ordered_json shown = {{"interstitial", _interstitials}, {"rewarded", _rewarded}};
    _interstitials = 0;
    _rewarded = 0;
    return shown;
}
