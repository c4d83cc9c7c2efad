#pragma once
// What the headless bot does about popup offers, as a player would: it reads an open offer for
// two seconds, then claims it or says no thanks. With --bot it claims the ad-paid offers through
// their rewarded ad (the marketing bot answers the ad) while one is ready; with --purchase it
// buys through the no-ads offer. Everything else is declined. A claim that gets no answer for a
// while (a purchase left pending) is given up with no thanks, as a player would.

#include "AppOptions.h"

#include <cstdint>
#include <functional>

namespace engine {
class Button;
class Scene;
}  // namespace engine

class PopupOfferPanelBase;

class OfferBot {
public:
    using TapButton = std::function<void(engine::Button&)>;

    OfferBot(engine::Scene& scene, const AppOptions& options, TapButton tap);

    // One frame of the bot; true while an offer is open, so nothing else touches the screen.
    bool Act();

private:
    // The button the bot answers the panel with, or null while it is not usable yet.
    engine::Button* Answer(PopupOfferPanelBase& panel, bool giveUpClaim) const;

    engine::Scene& _scene;
    const AppOptions& _options;
    TapButton _tap;
    const PopupOfferPanelBase* _panel = nullptr;
    std::int64_t _frames = 0;
    bool _claimed = false;
};
