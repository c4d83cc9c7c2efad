/*
 * Drives the currency counter and the coins that fly to it through a scene built by hand. The
 * fixture wires the widget to its icon, text and coin container, and the tests then either set the
 * amount, send coins from a screen point or use the light mode without coins. Time advances only
 * through Run, in fixed frames. Results are read from the shown text and amount, from the shares
 * of the coins in flight and from two counters fed by the widget's events.
 */
#include "ui/CurrencyHudWidget.h"

#include "CaseName.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A power of two, so the summed time in Run is exact: Run(0.25f) makes 16 steps, while Run(0.1f)
// rounds 6.4 up to 7.
constexpr float Frame = 1.0f / 64.0f;

// A counter in the top-left corner of a 1080 × 1920 canvas.
class CurrencyHudWidgetTest : public ::testing::Test {
protected:
    CurrencyHudWidgetTest() {
        engine::Time::Reset();
        // A fixed seed makes whatever is drawn from the engine's generator repeat from run to run.
        engine::Random::Seed(3);
        scene.MakeActive();
        engine::GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& hud = scene.CreateGameObject("Hud", &canvas.transform());
        engine::RectTransform::Of(hud).SetAnchors({0, 1}, {0, 1});
        engine::RectTransform::Of(hud).SetAnchoredPosition({150, -100});
        widget = &hud.AddComponent<CurrencyHudWidget>();
        widget->currencyIconImage.Reset(&scene.CreateGameObject("Icon", &hud.transform()).AddComponent<engine::Image>());
        widget->currencyAmountText.Reset(&scene.CreateGameObject("Amount", &hud.transform()).AddComponent<engine::Text>());
        engine::GameObject& container = scene.CreateGameObject("Coins", &hud.transform());
        engine::RectTransform::Of(container);
        widget->particleContainer.Reset(&container.AddComponent<engine::CanvasGroup>());
        widget->groupParticleCount = 10;
        widget->maxParticleCurrencyAmount = 100;
        widget->textIncreaseDuration = 0.5f;
        widget->OnCurrencyAddAnimationFinished.Subscribe([this] { ++finished; });
        widget->OnCurrencyParticleMovementFinished.Subscribe([this] { ++arrivals; });
        // Lays out the finished tree once, because some tests send coins before any frame has been
        // stepped.
        engine::UiLayout::Refresh(scene, {1080, 1920});
    }
    ~CurrencyHudWidgetTest() override { engine::Time::Reset(); }

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += Frame) scene.Step(Frame);
    }
    // Keeps the order of Particles(), which the expected lists rely on, and leaves out coins that
    // are not active.
    std::vector<int> FlyingShares() const {
        std::vector<int> shares;
        for (const auto& coin : widget->Particles()) {
            if (coin->IsActive()) shares.push_back(coin->CarriedCurrency());
        }
        return shares;
    }
    const std::string& Shown() const { return widget->currencyAmountText->text(); }

    engine::Scene scene;
    CurrencyHudWidget* widget = nullptr;
    int finished = 0;
    int arrivals = 0;
};

// The shares are listed coin by coin, so their count is also the expected number of coins.
struct CoinCase {
    float amount;
    std::vector<int> shares;
};

class CurrencyHudWidgetCoinTest : public CurrencyHudWidgetTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CurrencyHudWidgetCoinTest, SendsAShareOfAGroupThatCarriesTheWholeAmount) {
    widget->AddCurrencyWithAnimation(GetParam().amount, {540, 900});
    EXPECT_EQ(FlyingShares(), GetParam().shares);
    EXPECT_FLOAT_EQ(widget->TargetAmount(), 0.0f) << "the coins add their shares when they arrive";
}

// With ten coins to a group and 100 as the amount for a full one, 35 asks for 3.5 coins and four
// fly. They share 35 as 9 + 9 + 9 + 8. At 1000 the group stays at ten and the shares grow to 100
// each; zero sends nothing.
INSTANTIATE_TEST_SUITE_P(Amounts, CurrencyHudWidgetCoinTest,
                         ::testing::Values(CoinCase{35.0f, {9, 9, 9, 8}},
                                           CoinCase{1000.0f, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
                                           CoinCase{100.0f, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
                                           CoinCase{0.0f, {}}),
                         ::test::NamedBy<CoinCase>([](const CoinCase& c) { return fmt::format("{:g} in {} coins", c.amount, c.shares.size()); }));

// The 35 travel as four coins, hence four arrivals. The finish event has only a lower bound, since
// coins that land apart may each end a count of their own.
TEST_F(CurrencyHudWidgetTest, CoinsFlyToTheIconAndTheCounterCountsUpToTheirSum) {
    widget->SetCurrencyAmount(1200.0f);
    EXPECT_EQ(Shown(), "1.2k");
    widget->AddCurrencyWithAnimation(35.0f, {540, 900});
    Run(4.0f);
    EXPECT_EQ(arrivals, 4);
    EXPECT_TRUE(FlyingShares().empty());
    EXPECT_FLOAT_EQ(widget->ShownAmount(), 1235.0f);
    EXPECT_GE(finished, 1);
    EXPECT_EQ(widget->currencyIconImage->transform().localScale(), glm::vec3(1.0f)) << "the icon pop has settled";
}

TEST_F(CurrencyHudWidgetTest, SettingTheAmountStopsTheCoinsAndDropsTheirShares) {
    widget->AddCurrencyWithAnimation(50.0f, {540, 900});
    // Seven frames, too few for a coin to land, so the 50 is still in the air when the amount is
    // set.
    Run(0.1f);
    widget->SetCurrencyAmount(7.0f);
    EXPECT_TRUE(FlyingShares().empty());
    Run(3.0f);
    EXPECT_EQ(arrivals, 0);
    EXPECT_FLOAT_EQ(widget->ShownAmount(), 7.0f);
    EXPECT_EQ(Shown(), "7");
}

// Half of the 0.5 s must show half of 64, within 1; an average frame adds 2. The second run goes
// well past the end, and the finish event must still have come only once.
TEST_F(CurrencyHudWidgetTest, LightModeCountsUpWithoutCoinsOverTheIncreaseDuration) {
    widget->AddCurrencyLightMode(64.0f);
    EXPECT_TRUE(widget->Particles().empty());
    Run(0.25f);
    EXPECT_NEAR(widget->ShownAmount(), 32.0f, 1.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(widget->ShownAmount(), 64.0f);
    EXPECT_EQ(finished, 1);
}

}  // namespace
