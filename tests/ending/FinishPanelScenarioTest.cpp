// The finish panel of the running game, played by taps: the bonus stage and its advertisement,
// declining, skipping a level that earned nothing, and the upgrade stage's buttons.

#include "economy/PowerUpgradeItem.h"
#include "economy/RangeUpgradeItem.h"
#include "economy/RateUpgradeItem.h"
#include "economy/UpgradeItemWidget.h"
#include "economy/UpgradesController.h"
#include "ending/BonusMoneyFinishPanelStage.h"
#include "ending/FinishSuccessPanel.h"
#include "ending/NoThanksButton.h"
#include "ending/RewardedButton.h"
#include "ending/RewardedMoneyMultiplierWidget.h"
#include "ending/UpgradeFinishPanelStage.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/GameplayController.h"
#include "game/MainSceneHarness.h"
#include "marketing/ads/RewardedDummyPanel.h"
#include "ui/ImageDoubleColor.h"
#include "ui/MenuPanel.h"
#include "ui/UGUIShineEffect.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using test::MainSceneHarness;

// Runs the whole main scene and plays its finish panel with pointer taps. A test first calls
// FinishLevelEarning, which opens the panel, then waits for a stage to become usable before
// tapping it. Results are read from three places: the stage objects, the wallet changes collected
// in transactions, and the analytics log on disk.
class FinishPanelScenarioTest : public ::testing::Test {
protected:
    // The checks here are EXPECT because gtest's ASSERT macros return from the function, which a
    // constructor does not allow. After a failure the body therefore runs on to the lookups below.
    FinishPanelScenarioTest() : game(test::ContentWithTestLevel(100.0f)) {
        EXPECT_TRUE(game.built);
        EXPECT_TRUE(game.ReachMenu());
        panel = game.scene->FindObjectOfType<FinishSuccessPanel>();
        bonus = game.scene->FindObjectOfType<BonusMoneyFinishPanelStage>();
        upgrade = game.scene->FindObjectOfType<UpgradeFinishPanelStage>();
        wallet = game.Game().MainWallet();
        // Records each wallet change in order of arrival, which is how the tests tell a single
        // payment from a double one.
        wallet->OnCurrencyChanged.Subscribe([this](PlayerWallet&, const TransactionData& t) { transactions.push_back(t); });
    }

    // Plays a level that earns `earned` and ends it.
    void FinishLevelEarning(float earned) {
        // The order matters: the money has to arrive between the start and the end of the level,
        // because the bonus is worked out from what that level earned.
        game.Game().StartGameplay();
        game.Frames(5);
        // With zero earned the wallet is not touched at all, which is the case where the panel
        // passes over the bonus stage.
        if (earned > 0) wallet->ChangeCurrencyInternalScreen(earned, "", CurrencyAnimation::None, std::nullopt);
        game.Game().gameplayController->FinishGameplay(true);
        // Drops the level's own earnings, and any payment from an earlier showing, so the list
        // starts with what the panel does next.
        transactions.clear();
    }

    // Waiting for the player: popped in and usable.
    static bool Waiting(const FinishPanelStageBase& stage) {
        // All three are needed. A stage that is fading out after a refusal still counts as played
        // but is no longer active, and an active stage takes taps only once its group is
        // interactable.
        return stage.IsActive() && stage.IsStageEverPlayed() && stage.CanvasGroup()->interactable();
    }

    // Goes through the pointer rather than the click handler, so a greyed button reacts as it
    // would for a player.
    void TapButton(engine::Button& button) {
        // Where the layout puts it now: the UI lays itself out only when the pointer acts.
        engine::UiLayout::Refresh(*game.scene, {MainSceneHarness::Width, MainSceneHarness::Height});
        const auto corners = engine::RectTransform::Of(button.gameObject()).GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (100, 40) and
        // (300, 120) give (200, 80).
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        game.Tap(centre.x, centre.y);
    }

    // Presses the advertisement button once an ad has loaded; the dummy ad then shows.
    void TapRewardedWhenReady() {
        RewardedButton& rewarded = *bonus->rewardedButton;
        // Loading takes time, so up to 1800 frames are allowed, 30 s at 60 frames a second. A
        // failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(game.FramesUntil([&] { return rewarded.IsUsable() && rewarded.Button()->IsInteractable(); }, 60 * 30));
        TapButton(*rewarded.Button());
    }
    // The dummy ad on the screen: answered by its get-reward or close button.
    void AnswerAd(bool takeReward) {
        auto* ad = game.scene->FindObjectOfType<VantorGames::Marketing::Ads::RewardedDummyPanel>();
        // The ad panel appears some frames after the press, and its buttons can be tapped only
        // once it is shown. An ad left unanswered is still on screen, so this also serves for a
        // late answer.
        ASSERT_TRUE(game.FramesUntil([&] { return ad->IsShown(); }, 200));
        TapButton(takeReward ? *ad->getRewardButton : *ad->closeButton);
    }

    // Keeps only the changes that carry the bonus stage's source, so level earnings and upgrade
    // purchases are not counted. The result is a copy and does not grow with later payments; call
    // again for a fresh count.
    std::vector<TransactionData> Bonuses() const {
        std::vector<TransactionData> found;
        for (const TransactionData& t : transactions) {
            if (t.SourceID == BonusMoneyFinishPanelStage::MoneySourceID) found.push_back(t);
        }
        return found;
    }

    // Returns the activity names logged under one event name, in the order they were written. The
    // log holds one JSON object per line and is opened anew on each call, so events written since
    // the last call are seen. If the file cannot be opened the result is empty.
    std::vector<std::string> DesignEvents(const std::string& name) const {
        std::vector<std::string> activities;
        std::ifstream in(game.saveDir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            // A line that is not valid JSON throws here and fails the test, while an event without
            // a name reads as an empty string.
            const nlohmann::json event = nlohmann::json::parse(line);
            if (event.value("name", "") == name) activities.push_back(event["parameters"]["text"]["activity_name"]);
        }
        return activities;
    }

    // Declared before the pointers below, which are borrowed from its scene and wallet and must
    // not be used once it is gone.
    MainSceneHarness game;
    FinishSuccessPanel* panel = nullptr;
    BonusMoneyFinishPanelStage* bonus = nullptr;
    UpgradeFinishPanelStage* upgrade = nullptr;
    PlayerWallet* wallet = nullptr;
    // Holds the wallet changes since the last FinishLevelEarning, not those of the whole test.
    std::vector<TransactionData> transactions;
};

// No frame runs between the end of the level and these checks, so the bonus must be passed over at
// once. Alpha 0 and the missing popup_shown event show that the player never saw the offer.
TEST_F(FinishPanelScenarioTest, ALevelThatEarnedNothingSkipsTheBonusUnseen) {
    FinishLevelEarning(0.0f);
    EXPECT_EQ(panel->CurrentStage(), upgrade);
    EXPECT_FALSE(bonus->IsStageEverPlayed());
    EXPECT_EQ(bonus->CanvasGroup()->alpha(), 0.0f);
    EXPECT_TRUE(DesignEvents("popup_shown").empty());
}

TEST_F(FinishPanelScenarioTest, TheAdvertisementPaysTheAmountTheButtonShowedOnceThenTheUpgradesFollow) {
    FinishLevelEarning(100.0f);
    ASSERT_EQ(panel->CurrentStage(), bonus);
    // The base reward strays from the earnings by up to ten percent either way, so 100 earned can
    // give anything from 90 to 110 and only the range can be checked.
    EXPECT_GE(bonus->BaseMoneyReward(), 90);
    EXPECT_LE(bonus->BaseMoneyReward(), 110);
    ASSERT_TRUE(game.FramesUntil([&] { return Waiting(*bonus); }, 120));
    EXPECT_EQ(DesignEvents("popup_shown"), std::vector<std::string>{"LevelCompleteBonusMoneyOffer"});

    RewardedButton& rewarded = *bonus->rewardedButton;
    ASSERT_TRUE(game.FramesUntil([&] { return rewarded.IsUsable(); }, 60 * 30));
    ASSERT_TRUE(rewarded.shinnyEffect.alive());
    EXPECT_TRUE(rewarded.shinnyEffect->IsShining()) << "a shine sweeps across the button while it can be pressed";
    TapRewardedWhenReady();
    EXPECT_FALSE(rewarded.shinnyEffect->IsShining()) << "and stops once it is pressed";
    // Read after the press, when the needle stands still. While it swings, the multiplier could
    // change between this read and the reward check below.
    const float multiplier = bonus->moneyMultiplierWidget->CurrentMultiplierValue();
    EXPECT_EQ(bonus->RewardedMoneyReward(), BonusMoneyFinishPanelStage::RewardedMoneyFor(multiplier, bonus->BaseMoneyReward()));
    // Copied before the ad is answered, so that the later comparison uses what the player saw when
    // pressing.
    const std::string shown = rewarded.buttonText->text();
    EXPECT_TRUE(bonus->IsWaitingForReward());
    EXPECT_TRUE(Bonuses().empty()) << "nothing is paid before the ad has ended";
    AnswerAd(true);
    EXPECT_EQ(shown, std::to_string(bonus->RewardedMoneyReward()) + " <sprite=0>")
        << "the needle froze with the press: the amount is the one the button showed";
    // ASSERT, because the checks below index the first element and an empty list would make that
    // undefined.
    ASSERT_EQ(Bonuses().size(), 1u);
    EXPECT_FLOAT_EQ(Bonuses()[0].ChangeAmount, static_cast<float>(bonus->RewardedMoneyReward()));
    EXPECT_EQ(Bonuses()[0].CurrencyAnimation, CurrencyAnimation::Blast);
    EXPECT_TRUE(bonus->moneyMultiplierWidget->IsPaused());
    EXPECT_EQ(DesignEvents("popup_accepted"), std::vector<std::string>{"LevelCompleteBonusMoneyOffer"});

    // Pressing again, while the coins fly, pays nothing more.
    bonus->RewardedButtonClicked();
    // The direct call above skips the button and so tests the stage's own guard; this tap goes the
    // way a player would.
    TapButton(*rewarded.Button());
    EXPECT_EQ(Bonuses().size(), 1u);

    ASSERT_TRUE(game.FramesUntil([&] { return panel->CurrentStage() == upgrade; }, 200));
    // The flag is cleared when the stage has left the screen, so in spite of its name it speaks
    // only of the current showing.
    EXPECT_FALSE(bonus->IsStageEverPlayed());
    EXPECT_EQ(Bonuses().size(), 1u);
}

// Closing the ad must undo what the press did: the wait ends, the needle is released and the stage
// stays up for another try, with no payment made.
TEST_F(FinishPanelScenarioTest, AnAdClosedEarlyPaysNothingAndOffersAgain) {
    FinishLevelEarning(80.0f);
    ASSERT_TRUE(game.FramesUntil([&] { return Waiting(*bonus); }, 120));
    TapRewardedWhenReady();
    AnswerAd(false);
    EXPECT_FALSE(bonus->IsWaitingForReward());
    EXPECT_FALSE(bonus->moneyMultiplierWidget->IsPaused()) << "the needle swings again";
    EXPECT_TRUE(bonus->IsActive());
    EXPECT_TRUE(Bonuses().empty());
}

// An ad that never answers does not hold the panel: after a while the stage offers again. An
// answer that still comes later pays, once.
TEST_F(FinishPanelScenarioTest, AnAdThatNeverAnswersDoesNotHoldThePanelAndALateRewardPaysOnce) {
    FinishLevelEarning(80.0f);
    ASSERT_TRUE(game.FramesUntil([&] { return Waiting(*bonus); }, 120));
    TapRewardedWhenReady();
    ASSERT_TRUE(bonus->IsWaitingForReward());
    // Turns the timeout into frames at 60 a second and adds 10 to spare; a timeout of 5 s would
    // give 310.
    const int frames = static_cast<int>(BonusMoneyFinishPanelStage::RewardedAnswerTimeout * 60.0f) + 10;
    ASSERT_TRUE(game.FramesUntil([&] { return !bonus->IsWaitingForReward(); }, frames));
    EXPECT_TRUE(bonus->IsActive());
    EXPECT_TRUE(Bonuses().empty());
    // The dummy ad was never answered, so it is still up and its reward button can be tapped after
    // the stage has stopped waiting.
    AnswerAd(true);
    ASSERT_EQ(Bonuses().size(), 1u);
    bonus->RewardedButtonClicked();
    // Leaves a few frames for a second payment to show itself if the click had started one.
    game.Frames(10);
    EXPECT_EQ(Bonuses().size(), 1u);
}

TEST_F(FinishPanelScenarioTest, DecliningPaysNothingAndFadesOut) {
    FinishLevelEarning(60.0f);
    NoThanksButton& noThanks = *bonus->noThanksButton;
    ASSERT_TRUE(game.FramesUntil([&] { return Waiting(*bonus); }, 120));
    EXPECT_FALSE(noThanks.Button()->IsInteractable()) << "the way out appears only after its delay";
    // The button waits 1 s and then fades in for 1 s, about 120 frames at 60 a second, so 150
    // leaves some margin.
    ASSERT_TRUE(game.FramesUntil([&] { return noThanks.Button()->IsInteractable(); }, 150));
    TapButton(*noThanks.Button());
    // The stage stops being active with the tap itself, but the panel moves on only when the fade
    // has ended, hence the frames before the next stage is checked.
    EXPECT_FALSE(bonus->IsActive());
    EXPECT_TRUE(bonus->IsStageEverPlayed()) << "fading out";
    game.Frames(20);  // 0.25 s
    EXPECT_EQ(panel->CurrentStage(), upgrade);
    EXPECT_TRUE(Bonuses().empty());
    EXPECT_EQ(DesignEvents("popup_rejected"), std::vector<std::string>{"LevelCompleteBonusMoneyOffer"});
}

TEST_F(FinishPanelScenarioTest, UpgradeButtonsBuyOneLevelPerTapWhileTheBalanceCoversThem) {
    FinishLevelEarning(0.0f);
    ASSERT_TRUE(game.FramesUntil([&] { return Waiting(*upgrade); }, 120));
    const auto& widgets = upgrade->upgradesPanel->UpgradeItemWidgets();
    ASSERT_EQ(widgets.size(), 3u) << "power, rate and range are offered after a level; income before one";
    // Finds a widget by its item's key, so the test does not depend on their order in the panel.
    // An unknown key throws with that key as the message, which fails the test and says what was
    // missing.
    auto widgetOf = [&](const char* key) -> UpgradeItemWidget& {
        for (const auto& w : widgets) {
            if (std::string(w->UpgradeItem()->Key()) == key) return *w;
        }
        throw std::runtime_error(key);
    };
    UpgradeItemWidget& range = widgetOf("RangeUpgradeItem");
    UpgradeItemWidget& power = widgetOf("PowerUpgradeItem");
    EXPECT_FALSE(range.IsPressable()) << "an empty wallet buys nothing";
    ASSERT_TRUE(range.backgroundImage.alive());
    EXPECT_EQ(range.backgroundImage->color(), range.UpgradeItem()->BackgroundPrimaryColor);
    EXPECT_EQ(range.backgroundImage->secondaryColor, range.UpgradeItem()->BackgroundSecondaryColor) << "the item's colour blends into its second";

    // The balance check after the purchase expects 350 minus the price, which holds only because
    // the wallet was empty before and this income arrives unmultiplied.
    wallet->AddCurrency(IncomeData("", 350.0f, false));
    EXPECT_TRUE(range.IsPressable()) << "earning money makes the buttons pressable without anything else";
    // Kept from before the tap, since buying a level moves the item on to its next price and the
    // balance must fall by the old one.
    const int rangePrice = range.UpgradeItem()->Price();
    EXPECT_EQ(range.priceText->text(), std::to_string(rangePrice) + " <sprite=0>");
    EXPECT_EQ(range.levelText->text(), "Level 1");
    TapButton(*range.Button());
    EXPECT_EQ(range.UpgradeItem()->ReadableLevelIndex(), 2);
    EXPECT_EQ(range.levelText->text(), "Level 2");
    EXPECT_EQ(range.priceText->text(), std::to_string(range.UpgradeItem()->Price()) + " <sprite=0>");
    EXPECT_FLOAT_EQ(wallet->CurrencyAmount(), 350.0f - static_cast<float>(rangePrice));

    // What the balance no longer covers cannot be pressed.
    const float left = wallet->CurrencyAmount();
    // Makes sure that buying power leaves too little for range. With 200 left and prices of 100
    // and 150, 200 is below 250, and the 100 that remains does not cover the 150.
    ASSERT_LT(left, static_cast<float>(power.UpgradeItem()->Price()) + static_cast<float>(range.UpgradeItem()->Price()));
    TapButton(*power.Button());
    EXPECT_EQ(power.UpgradeItem()->ReadableLevelIndex(), 2);
    for (const auto& w : widgets) {
        // A balance exactly equal to the price is enough, so the comparison includes equality.
        EXPECT_EQ(w->IsPressable(), wallet->CurrencyAmount() >= static_cast<float>(w->UpgradeItem()->Price())) << w->UpgradeItem()->Key();
    }
    const int before = range.UpgradeItem()->ReadableLevelIndex();
    if (!range.IsPressable()) {
        TapButton(*range.Button());
        EXPECT_EQ(range.UpgradeItem()->ReadableLevelIndex(), before) << "a greyed button buys nothing";
    }
    TapButton(*upgrade->continueButton);
    game.Frames(20);
    EXPECT_EQ(game.Game().CurrentGameState(), GameState::Menu);
}

// The menu has a single widget, for income. It is looked up once and must turn from hidden to
// shown in place when the first level is fully finished.
TEST_F(FinishPanelScenarioTest, TheMenuOffersItsUpgradesFromTheSecondLevelOn) {
    MenuPanel* menu = game.scene->FindObjectOfType<MenuPanel>();
    const auto& widgets = menu->upgradesPanel->UpgradeItemWidgets();
    ASSERT_EQ(widgets.size(), 1u);
    EXPECT_EQ(std::string(widgets[0]->UpgradeItem()->Key()), "IncomeUpgradeItem");
    EXPECT_FALSE(widgets[0]->IsShown()) << "not on the very first level";
    FinishLevelEarning(0.0f);
    // Finishes the level directly instead of tapping through the upgrade stage, which this test is
    // not about.
    game.Game().FullyFinishGameplay();
    EXPECT_TRUE(widgets[0]->IsShown());
}

// The first showing is played through to a paid reward, because only then is there a paid state
// that the second showing has to clear.
TEST_F(FinishPanelScenarioTest, ShowingThePanelAgainStartsFromTheBonus) {
    FinishLevelEarning(40.0f);
    ASSERT_TRUE(game.FramesUntil([&] { return Waiting(*bonus); }, 120));
    TapRewardedWhenReady();
    AnswerAd(true);
    // The panel switches to the upgrade stage before that stage has popped in, so both conditions
    // are needed or the tap on continue could come too early.
    ASSERT_TRUE(game.FramesUntil([&] { return panel->CurrentStage() == upgrade && Waiting(*upgrade); }, 300));
    TapButton(*upgrade->continueButton);
    game.Frames(20);
    ASSERT_EQ(game.Game().CurrentGameState(), GameState::Menu);
    FinishLevelEarning(40.0f);
    EXPECT_EQ(panel->CurrentStage(), bonus);
    EXPECT_FALSE(bonus->IsRewardPaid()) << "a new showing may pay again";
}

}  // namespace
