/*
 * Plays the offers through their panels, from a due level or a finished ad to the closed popup and
 * its reward. A request from the controller reaches the layer, which opens the panel paired with
 * that offer and blocks input behind it until the last open panel closes. The tests press the
 * buttons a player would press and let frames run, so that pop-in, ads and purchases can take
 * their time. Each flow is then judged by the panel state, the stored progress or ownership, and
 * the exact order of the analytics events. The last test builds a layer by hand to cover panels
 * that get no offer.
 */
#include "offers/PopupOfferPanelBase.h"

#include "OfferPanelsTestScene.h"
#include "ending/NoThanksButton.h"
#include "ending/RewardedButton.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "ui/UGUIShineEffect.h"
#include "game/LevelManager.h"
#include "offers/ExamplePopupOffer.h"
#include "offers/ExamplePopupOfferPanel.h"
#include "offers/MathGateLimitPopupOffer.h"
#include "offers/MathGateLimitPopupOfferPanel.h"
#include "offers/NoAdsPopupOffer.h"
#include "offers/NoAdsPopupOfferPanel.h"
#include "offers/PopupStatsInfoPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::MarketingTestScene;
using test::OfferPanelsTestScene;
using Fill = test::Marketing::Ads::DummyAdOutcomes::Fill;
using Show = test::Marketing::Ads::DummyAdOutcomes::Show;
using Events = std::vector<std::pair<std::string, std::string>>;

// The stored level index counts from 0 and the readable one from 1, so lifetime level 4 is stored
// as 3. It is set first because panels open and fill their texts inside LevelPrepared.
void Prepare(test::OffersTestScene& game, int session, int lifetime) {
    LevelManager::SetLinearLevelIndex(lifetime - 1);
    game.controller->LevelPrepared(session, lifetime);
}

// Goes through the button itself, so the panel's wiring is tested along with its handler.
void PressNoThanks(PopupOfferPanelBase& panel) { MarketingTestScene::Press(panel.noThanksButton->Button()); }
void PressClaim(PopupOfferPanelBase& panel) { MarketingTestScene::Press(panel.rewardedClaimButton->Button()); }

// Turns off the other level-based offer, which would open at level 2 as well and mix its events
// into the lists.
GameConfigs GateOfferOnly() {
    GameConfigs configs;
    configs.EnableExamplePopup = false;
    return configs;
}

// The counterpart for the gun offer, with the gate offer turned off.
GameConfigs GunOfferOnly() {
    GameConfigs configs;
    configs.EnableMathGateLimitPopup = false;
    return configs;
}

TEST(PopupOfferPanelsTest, EveryPanelStartsClosedAndPairedWithItsOffer) {
    OfferPanelsTestScene game;
    ASSERT_TRUE(game.layer);
    EXPECT_TRUE(game.layer->IsInitialized());
    EXPECT_FALSE(game.layer->IsInputBlocked());
    ASSERT_EQ(game.layer->popupOfferPanels.size(), 3u);
    for (const auto& offer : game.controller->AllPopupOffers()) {
        // The pairing is checked in both directions: the layer finds the panel for the offer, and
        // the panel points back to that same offer.
        PopupOfferPanelBase* panel = game.layer->GetRelevantPopupOfferPanel(*offer);
        ASSERT_TRUE(panel) << offer->Key();
        EXPECT_EQ(panel->PopupOffer(), offer.get());
        EXPECT_TRUE(panel->IsInitialized());
        EXPECT_FALSE(panel->IsShown());
        EXPECT_FALSE(panel->gameObject().activeSelf());
    }
}

TEST(PopupOfferPanelsTest, APanelPopsInWithABounceOverTheDimAndTakesTouchesOnceSettled) {
    OfferPanelsTestScene game(GateOfferOnly());
    auto& panel = game.Panel<MathGateLimitPopupOfferPanel>();
    Prepare(game, 2, 2);
    ASSERT_TRUE(panel.IsShown());
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_TRUE(game.layer->IsInputBlocked());
    engine::CanvasGroup& body = *panel.canvasGroup;
    // No frame has run yet, so this is the start of the pop-in: already active, but at scale 0 and
    // deaf to touches.
    EXPECT_FLOAT_EQ(body.transform().localScale().x, 0.0f);
    EXPECT_FALSE(body.interactable());
    EXPECT_TRUE(panel.textBasedInfo->activeSelf());

    // The bounce is visible only on the way, since the final scale is 1 with or without it. The
    // largest scale is therefore collected frame by frame.
    float largest = 0.0f;
    for (int frame = 0; frame < 32; ++frame) {
        game.marketing.Frame_();
        largest = std::max(largest, body.transform().localScale().x);
    }
    EXPECT_GT(largest, 1.02f);  // the overshoot
    EXPECT_NEAR(body.transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(body.alpha(), 1.0f);
    EXPECT_TRUE(body.interactable());
    EXPECT_TRUE(body.blocksRaycasts());
    // The rays turn slowly behind the icon.
    const float before = panel.sunrayImage->transform().localEulerAngles().z;
    game.Run(1.0f);
    // The angle can wrap at 360, so the difference is folded into the range from -180 to 180.
    // Going from 5 to 355 degrees gives 350, which folds to -10, the turn expected in one second.
    EXPECT_NEAR(std::remainder(panel.sunrayImage->transform().localEulerAngles().z - before, 360.0f), -10.0f, 0.5f);
    EXPECT_EQ(game.PopupEvents(), (Events{{"popup_shown", "PopupOffer_MathGateLimitOffer"}}));
}

TEST(PopupOfferPanelsTest, TwoOffersDueAtOnceOpenBothAndTheDimStaysUntilTheLastCloses) {
    OfferPanelsTestScene game;
    auto& power = game.Panel<ExamplePopupOfferPanel>();
    auto& gate = game.Panel<MathGateLimitPopupOfferPanel>();
    // At level 4 both level-based offers are due, and a single preparation has to open both
    // panels.
    Prepare(game, 3, 4);
    ASSERT_TRUE(power.IsShown());
    ASSERT_TRUE(gate.IsShown());
    // The gun offer shows statistics, the gate offer text.
    EXPECT_TRUE(power.statsInfoPanel->gameObject().activeSelf());
    EXPECT_TRUE(gate.textBasedInfo->activeSelf());
    game.Run(2.5f);
    // Both have popped in all the way.
    EXPECT_NEAR(power.canvasGroup->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(gate.canvasGroup->transform().localScale().x, 1.0f, 1e-4f);

    // The panel that opened second closes first, so the dim cannot depend on the order of opening.
    PressNoThanks(gate);
    EXPECT_FALSE(gate.IsShown());
    EXPECT_TRUE(game.layer->IsInputBlocked());
    PressNoThanks(power);
    EXPECT_FALSE(game.layer->IsInputBlocked());
    // Declining must leave both rewards untouched.
    EXPECT_EQ(game.guns->mainGunDataCollection.UpgradeLevelIndex(), 0);
    EXPECT_EQ(GameplayController::MathGateLimitIndex(), 0);
    // The rejection comes before the tap because the press closes the panel first and the tap is
    // reported after that.
    EXPECT_EQ(game.PopupEvents(), (Events{{"popup_shown", "PopupOffer_PowerIncreasePopupOffer"},
                                          {"popup_shown", "PopupOffer_MathGateLimitOffer"},
                                          {"popup_rejected", "PopupOffer_MathGateLimitOffer"},
                                          {"button_tapped", "PopupOffer_MathGateLimitOffer_NoThanks"},
                                          {"popup_rejected", "PopupOffer_PowerIncreasePopupOffer"},
                                          {"button_tapped", "PopupOffer_PowerIncreasePopupOffer_NoThanks"}}));
}

TEST(PopupOfferPanelsTest, ClaimingByRewardedAdWithEveryAdOutcome) {
    struct Case {
        const char* what;
        // The fill says whether an ad is ready at all; the show result matters only when there is
        // one.
        Fill fill;
        Show show;
        bool watchToTheEnd;
        bool claimed;
    };
    const std::vector<Case> cases = {
        {"watched to the end", Fill::Ok, Show::Ok, true, true},
        {"closed early", Fill::Ok, Show::Close, false, false},
        {"the show fails", Fill::Ok, Show::Fail, false, false},
        {"no ad ready", Fill::None, Show::Ok, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MarketingTestScene::Settings settings;
        // The outcomes go into the settings before the scene is built, because the scene receives
        // them through its constructor.
        settings.adOutcomes = {c.fill, c.show};
        OfferPanelsTestScene game(GunOfferOnly(), settings);
        auto& panel = game.Panel<ExamplePopupOfferPanel>();
        Prepare(game, 2, 2);
        game.Run(2.5f);
        // Without a ready ad the button is neither usable nor shining, and its label says so
        // instead of CLAIM.
        EXPECT_EQ(panel.rewardedClaimButton->IsUsable(), c.fill != Fill::None);
        EXPECT_EQ(panel.rewardedClaimButton->shinnyEffect->IsShining(), c.fill != Fill::None);
        const std::string buttonLabel = panel.rewardedClaimButton->buttonText->text();
        EXPECT_EQ(buttonLabel, c.fill == Fill::None ? RewardedButton::AdsNotReadyText : "CLAIM");

        // Pressed even when no ad is ready: the tap is still handled, closes the panel as rejected
        // and is reported.
        PressClaim(panel);
        PressClaim(panel);  // the second tap of a double tap decides nothing
        EXPECT_FALSE(panel.rewardedClaimButton->IsUsable());
        EXPECT_FALSE(panel.rewardedClaimButton->shinnyEffect->IsShining());
        // An ad appears only if one was filled and its show does not fail. In the other cases the
        // press has already closed the panel, and there is no ad to end.
        if (c.fill != Fill::None && c.show != Show::Fail) {
            game.Run(2.0f);  // the dummy ad takes a moment to appear
            ASSERT_TRUE(game.marketing.rewardedPanel->IsShown());
            // Only the reward button counts as watching to the end; the close button ends the same
            // ad without a reward.
            MarketingTestScene::Press(c.watchToTheEnd ? game.marketing.rewardedPanel->getRewardButton.get()
                                                      : game.marketing.rewardedPanel->closeButton.get());
            game.Run(0.1f);
        }
        EXPECT_FALSE(panel.IsShown());
        EXPECT_FALSE(game.layer->IsInputBlocked());
        // The upgrade index is the real proof of the reward: it goes from 0 to 1 for the watched
        // ad and stays at 0 in every other case.
        EXPECT_EQ(game.guns->mainGunDataCollection.UpgradeLevelIndex(), c.claimed ? 1 : 0);
        const std::string outcome = c.claimed ? "popup_accepted" : "popup_rejected";
        const std::string origin = "PopupOffer_PowerIncreasePopupOffer";
        // A refused ad closes the panel before the tap is reported; an ad shown ends after it.
        const bool refused = c.fill == Fill::None || c.show == Show::Fail;
        const Events expected =
            refused ? Events{{"popup_shown", origin}, {outcome, origin}, {"button_tapped", origin + "_Claim"}}
                    : Events{{"popup_shown", origin}, {"button_tapped", origin + "_Claim"}, {outcome, origin}};
        EXPECT_EQ(game.PopupEvents(), expected);
    }
}

TEST(PopupOfferPanelsTest, AClaimedGateOfferRaisesTheLimitAndTheNextShowingTellsTheNewOne) {
    MarketingTestScene::Settings settings;
    settings.adOutcomes = {Fill::Ok, Show::Ok};
    OfferPanelsTestScene game(GateOfferOnly(), settings);
    auto& panel = game.Panel<MathGateLimitPopupOfferPanel>();
    Prepare(game, 2, 2);
    // The headline gives the new limit and not the gain: limit index 0 means going from 20 to 30,
    // so it reads +30.
    EXPECT_EQ(panel.popupInfoText->text(), "+30");
    EXPECT_EQ(panel.infoText->text(),
              "Increases gate limit from\n<u><color=#333333>20</color></u> to <u><color=#119900> "
              "<size=45>30</size></color></u>");
    game.Run(2.5f);
    PressClaim(panel);
    game.Run(2.0f);
    MarketingTestScene::Press(game.marketing.rewardedPanel->getRewardButton.get());
    // A few frames for the end of the ad to reach the panel and raise the limit.
    game.Run(0.1f);
    EXPECT_EQ(GameplayController::MathGateLimitIndex(), 1);

    Prepare(game, 3, 4);
    ASSERT_TRUE(panel.IsShown());
    EXPECT_EQ(panel.popupInfoText->text(), "+40");
    // Searching for 30 alone could match the wrong place. With the closing tags and the word after
    // them, the match pins 30 as the old limit.
    EXPECT_NE(panel.infoText->text().find(">30</color></u> to"), std::string::npos);
    // Past the authored limits they go on by the last step.
    EXPECT_EQ(MathGateLimitPopupOfferPanel::PopupInfoText(2), "+50");
}

TEST(PopupOfferPanelsTest, TheNoAdsOfferWithEveryPurchaseOutcome) {
    using Outcome = engine::LocalStoreService::Outcome;
    struct Case {
        const char* what;
        Outcome outcome;
        // Matters for the pending outcome: 60 updates settle within the two seconds run below,
        // while 0 leaves the purchase pending throughout.
        int pendingUpdates;
        bool closesByItself;
        bool owned;
    };
    const std::vector<Case> cases = {
        {"bought", Outcome::Success, 120, true, true},
        {"cancelled", Outcome::Cancel, 120, true, false},
        {"failed", Outcome::Failure, 120, true, false},
        {"pending, settled soon", Outcome::Pending, 60, true, true},
        {"pending for the run", Outcome::Pending, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameConfigs configs;
        // One finished interstitial is then enough, so the single event raised below opens the
        // panel.
        configs.NoAdsPopupOfferInitialAdCountRequired = 1;
        MarketingTestScene::Settings settings;
        settings.store.buyOutcome = c.outcome;
        settings.store.pendingUpdates = c.pendingUpdates;
        OfferPanelsTestScene game(configs, settings);
        auto& panel = game.Panel<NoAdsPopupOfferPanel>();
        // This offer waits for shown ads and not for a level, which is why no level is prepared
        // here.
        game.marketing.ads->OnInterstitialShowCompleted.Raise(true);
        ASSERT_TRUE(panel.IsShown());
        EXPECT_EQ(panel.purchaseButtonText->text(), "$2.99");
        // There is no rewarded button on this panel, so PressClaim cannot be used with it.
        EXPECT_EQ(panel.rewardedClaimButton.get(), nullptr);
        game.Run(2.5f);

        MarketingTestScene::Press(panel.purchaseButton.get());
        MarketingTestScene::Press(panel.purchaseButton.get());  // one purchase per opening
        EXPECT_FALSE(panel.purchaseButton->interactable());
        game.Run(2.0f);
        // A settled purchase closes the panel without another tap; a pending one leaves it open.
        EXPECT_EQ(panel.IsShown(), !c.closesByItself);
        if (!c.closesByItself) {
            // Nothing traps the player behind a purchase that waits.
            EXPECT_TRUE(panel.noThanksButton->Button()->IsInteractable());
            PressNoThanks(panel);
            EXPECT_FALSE(panel.IsShown());
        }
        EXPECT_FALSE(game.layer->IsInputBlocked());
        // Ownership is checked apart from the reported outcome: a cancelled purchase closes as
        // accepted, yet the player owns nothing.
        EXPECT_EQ(game.marketing.purchase->IsNoAdsPurchased(), c.owned);
        // Whatever the store answered, an answered purchase counts as accepted.
        const std::string outcome = c.closesByItself ? "popup_accepted" : "popup_rejected";
        // The purchase button reports no tap of its own, so only the pending case, closed with the
        // no-thanks button, ends with a button_tapped event.
        const Events expected =
            c.closesByItself ? Events{{"popup_shown", "PopupOffer_NoAdsOffer"}, {outcome, "PopupOffer_NoAdsOffer"}}
                             : Events{{"popup_shown", "PopupOffer_NoAdsOffer"},
                                      {outcome, "PopupOffer_NoAdsOffer"},
                                      {"button_tapped", "PopupOffer_NoAdsOffer_NoThanks"}};
        EXPECT_EQ(game.PopupEvents(), expected);
    }
}

TEST(PopupOfferPanelsTest, AForcedOfferIsShownAndItsCallbackRunsWhenItsPanelCloses) {
    OfferPanelsTestScene game;
    auto& panel = game.Panel<MathGateLimitPopupOfferPanel>();
    int completed = 0;
    // No level is prepared, so only the forced request can have opened the panel.
    game.controller->ForceShowPopupOfferUserHandled<MathGateLimitPopupOffer>([&] { ++completed; });
    ASSERT_TRUE(panel.IsShown());
    game.Run(2.5f);
    PressNoThanks(panel);
    // A second press on the closing panel must not run the callback again.
    PressNoThanks(panel);
    EXPECT_EQ(completed, 1);
}

TEST(PopupOfferPanelsTest, TheGunOfferShowsTheNextLevelsIcon) {
    OfferPanelsTestScene game(GunOfferOnly());
    auto& panel = game.Panel<ExamplePopupOfferPanel>();
    // Cleared first, so that an icon already present in the scene cannot make the check pass.
    panel.iconImage->SetSprite(nullptr);
    Prepare(game, 2, 2);
    EXPECT_EQ(panel.iconImage->sprite(), engine::SpriteAtlas::Instance().Find("star"));
    // The gun is still at index 0; the offer shows index 1, which reads as Level 2.
    EXPECT_EQ(panel.statsInfoPanel->levelText->text(), "Level 2");
}

// A panel for an offer class that has no offer.
class OrphanPanel final : public PopupOfferPanelBase {
public:
    // No offer class has this name, so the pairing has to fail for this panel.
    std::string_view PopupOfferType() const override { return "NoSuchPopupOffer"; }

protected:
    void OnInitialize() override {}
    // Counted to prove that preparation does not reach a panel without an offer.
    void OnPrepare() override { ++prepared; }
    void OnShown() override {}
    void OnClosed(bool) override {}

public:
    int prepared = 0;
};

TEST(PopupOfferPanelsTest, APanelWithoutAnOfferAndASecondPanelForOneOfferStayClosed) {
    // The scene without ready-made panels, since this test puts its own layer together.
    test::OffersTestScene game;
    std::vector<std::string> problems;
    // The listener writes into a local vector by reference, so it has to be removed before the
    // test ends. Taking it off right after Initialize also keeps later messages out of the count.
    const auto token = engine::Log::AddListener([&](engine::LogSeverity severity, std::string_view line) {
        if (severity != engine::LogSeverity::Plain) problems.emplace_back(line);
    });
    auto& scene = game.marketing.scene;
    engine::GameObject& root = scene.CreateGameObject("Popups");
    auto& layer = root.AddComponent<PopupOfferControllerPanel>();
    layer.inputBlocker.Reset(&engine::RectTransform::Of(scene.CreateGameObject("InputBlocker", &root.transform())));
    // Gives a panel its body and adds it to the layer's list. This has to happen before
    // Initialize, which does the pairing, and the order of the calls decides which of two panels
    // for one offer wins.
    auto addPanel = [&](PopupOfferPanelBase& panel) -> PopupOfferPanelBase& {
        panel.canvasGroup.Reset(
            &scene.CreateGameObject("Body", &panel.transform()).AddComponent<engine::CanvasGroup>());
        layer.popupOfferPanels.emplace_back(&panel);
        return panel;
    };
    // The cast is valid because addPanel returns the very panel it was given.
    auto& orphan = static_cast<OrphanPanel&>(
        addPanel(scene.CreateGameObject("Orphan", &root.transform()).AddComponent<OrphanPanel>()));
    auto& first =
        addPanel(scene.CreateGameObject("Gate", &root.transform()).AddComponent<MathGateLimitPopupOfferPanel>());
    auto& second =
        addPanel(scene.CreateGameObject("GateAgain", &root.transform()).AddComponent<MathGateLimitPopupOfferPanel>());
    layer.Initialize(*game.controller);
    engine::Log::RemoveListener(token);
    // The unknown class is reported by the look-up and by the panel; the duplicate once.
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_EQ(orphan.PopupOffer(), nullptr);
    EXPECT_EQ(second.PopupOffer(), nullptr);
    // The panel added first keeps the offer, and the duplicate stays unpaired.
    EXPECT_EQ(layer.GetRelevantPopupOfferPanel(game.Offer<MathGateLimitPopupOffer>()), &first);

    Prepare(game, 2, 2);
    EXPECT_TRUE(first.IsShown());
    EXPECT_FALSE(second.IsShown());
    EXPECT_EQ(orphan.prepared, 0);
    // Called directly, as the layer has no offer through which to reach this panel. Both calls
    // must do nothing.
    orphan.ShowPopup();
    orphan.NoThanksButtonClicked();
    EXPECT_FALSE(orphan.IsShown());
    first.NoThanksButtonClicked();
    // Closing the only open panel frees the input again, so the calls on the orphan must not have
    // disturbed the layer's state.
    EXPECT_FALSE(layer.IsInputBlocked());
}

}  // namespace
