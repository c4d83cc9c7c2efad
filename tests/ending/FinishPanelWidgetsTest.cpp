/*
 * Tests the parts of the finish panel on their own, without running the game. The reward
 * arithmetic is checked through static functions that need no scene. The widgets are put together
 * by hand under a canvas, wired through their public references, set up, and then moved on by
 * fixed frames. Tween and timer systems are added to the scene because the animations need them,
 * and the shared clock is reset around each test.
 */
#include "ending/BonusMoneyFinishPanelStage.h"
#include "ending/NoThanksButton.h"
#include "ending/RewardedButton.h"
#include "ending/RewardedMoneyMultiplierWidget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/timer/TimerSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "marketing/MarketingManager.h"
#include "ui/UGUIShineEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// A power of two is exact in binary floating point, so 64 frames add up to exactly 1 s, which 1/60
// would not guarantee.
constexpr float Frame = 1.0f / 64.0f;

// Each limit belongs to the zone inside it: 8 still gives 3, while 8.01 gives 2. Beyond the last
// limit the last value stays in force, so 90 gives 1.5 like 27.
TEST(BonusMoneyTest, TheZoneUnderThePointerGivesTheMultiplier) {
    const std::vector<float> limits{8, 17, 27};
    const std::vector<float> values{3, 2, 1.5f};
    struct Case {
        float deviation;
        float multiplier;
    };
    for (const Case& c : {Case{0, 3}, Case{8, 3}, Case{8.01f, 2}, Case{10, 2}, Case{17, 2}, Case{17.5f, 1.5f},
                          Case{27, 1.5f}, Case{90, 1.5f}}) {
        EXPECT_EQ(RewardedMoneyMultiplierWidget::MultiplierForDeviation(c.deviation, limits, values), c.multiplier)
            << c.deviation;
    }
    // Left or right of upright alike.
    for (float z : {10.0f, -10.0f, 350.0f, 370.0f}) EXPECT_FLOAT_EQ(RewardedMoneyMultiplierWidget::DeviationFromUpright(z), 10.0f) << z;
    // The shorter way round counts, so 190 is 360 - 190 = 170 away from upright.
    EXPECT_FLOAT_EQ(RewardedMoneyMultiplierWidget::DeviationFromUpright(190.0f), 170.0f);
}

// Halves go to the even neighbour: 1.5 x 55 = 82.5 becomes 82, where ordinary rounding would give
// 83, and 1.5 x 57 = 85.5 becomes 86.
TEST(BonusMoneyTest, BonusMoneyRoundsHalvesToEven) {
    EXPECT_EQ(BonusMoneyFinishPanelStage::RewardedMoneyFor(1.5f, 55), 82);
    EXPECT_EQ(BonusMoneyFinishPanelStage::RewardedMoneyFor(1.5f, 57), 86);
    EXPECT_EQ(BonusMoneyFinishPanelStage::RewardedMoneyFor(3.0f, 100), 300);
    // The second argument is a percentage added to the earnings, so 100 with -10 gives 90 and 25
    // with 10 gives 27.5 before rounding.
    EXPECT_EQ(BonusMoneyFinishPanelStage::BaseMoneyFor(100.0f, -10.0f), 90);
    EXPECT_EQ(BonusMoneyFinishPanelStage::BaseMoneyFor(100.0f, 10.0f), 110);
    EXPECT_EQ(BonusMoneyFinishPanelStage::BaseMoneyFor(25.0f, 10.0f), 28) << "27.5 goes to the even neighbour";
    EXPECT_EQ(BonusMoneyFinishPanelStage::BaseMoneyFor(0.0f, 7.0f), 0);
}

class FinishPanelWidgetsTest : public ::testing::Test {
protected:
    FinishPanelWidgetsTest() {
        engine::Time::Reset();
        scene.MakeActive();
        scene.AddSystem<engine::TweenSystem>();
        scene.AddSystem<engine::TimerSystem>();
        canvas = &scene.CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // The clock is static and outlives the scene, so time stepped here would otherwise leak into
    // the next test.
    ~FinishPanelWidgetsTest() override { engine::Time::Reset(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Step(Frame);
    }
    // Without a parent the object goes directly under the canvas, so everything made here is part
    // of the UI. The scene owns it.
    engine::GameObject& Ui(const std::string& name, engine::GameObject* parent = nullptr) {
        return scene.CreateGameObject(name, &(parent ? parent : canvas)->transform());
    }

    // Wires the pointer and five labels but leaves Initialize to the test. Five are needed because
    // the three multipliers are mirrored about the middle one.
    RewardedMoneyMultiplierWidget& Bar() {
        engine::GameObject& root = Ui("Bar");
        auto& widget = root.AddComponent<RewardedMoneyMultiplierWidget>();
        widget.pointerRotateTransform.Reset(&Ui("Pointer", &root));
        for (int i = 0; i < 5; ++i) widget.multiplierTexts.emplace_back(&Ui("Label" + std::to_string(i), &root).AddComponent<engine::Text>());
        return widget;
    }

    // A marketing layer with its ads manager, so buttons can ask whether an ad is ready.
    VantorGames::Marketing::Ads::AdsManager& Ads() {
        engine::GameObject& root = scene.CreateGameObject("Marketing");
        auto& marketing = root.AddComponent<VantorGames::Marketing::MarketingManager>();
        auto& ads = scene.CreateGameObject("Ads", &root.transform()).AddComponent<VantorGames::Marketing::Ads::AdsManager>();
        marketing.adsManager.Reset(&ads);
        return ads;
    }

    engine::Scene scene;
    engine::GameObject* canvas = nullptr;
};

// The values are stored from the middle outwards as 3, 2, 1.5 and the labels run across the bar,
// so the outer two appear on both sides. The middle label has no x in front.
TEST_F(FinishPanelWidgetsTest, TheBarReadsItsMultipliersOuterToMiddle) {
    RewardedMoneyMultiplierWidget& bar = Bar();
    bar.Initialize();
    std::vector<std::string> labels;
    for (const auto& text : bar.multiplierTexts) labels.push_back(text->text());
    EXPECT_EQ(labels, (std::vector<std::string>{"x1.5", "x2", "3", "x2", "x1.5"}));
    EXPECT_FLOAT_EQ(bar.CurrentMultiplierValue(), 1.5f) << "the pointer starts at the edge of the bar";
}

TEST_F(FinishPanelWidgetsTest, ThePointerSwingsOverEveryZoneUntilPaused) {
    RewardedMoneyMultiplierWidget& bar = Bar();
    bar.Initialize();
    std::vector<float> heard;
    bar.OnCurrentMultiplierValueChanged.Subscribe([&](float value) { heard.push_back(value); });
    Step(64);
    EXPECT_TRUE(heard.empty()) << "paused after set-up";

    bar.SetPauseState(false);
    std::set<float> seen;
    float widest = 0.0f;
    // 192 frames are 3 s, long enough for the pointer to cross the whole bar.
    for (int i = 0; i < 3 * 64; ++i) {
        Step();
        const float deviation = RewardedMoneyMultiplierWidget::DeviationFromUpright(bar.pointerRotateTransform->transform().localEulerAngles().z);
        widest = std::max(widest, deviation);
        seen.insert(bar.CurrentMultiplierValue());
    }
    EXPECT_EQ(seen, (std::set<float>{1.5f, 2.0f, 3.0f}));
    // The swing stays within the outermost limit of 27 degrees; the extra 0.01 allows for
    // rounding.
    EXPECT_LE(widest, 27.01f);
    // One sweep from edge to edge goes 1.5, 2, 3, 2, 1.5, which is four changes.
    EXPECT_GE(heard.size(), 4u);

    bar.SetPauseState(true);
    const float frozen = bar.pointerRotateTransform->transform().localEulerAngles().z;
    Step(32);
    EXPECT_FLOAT_EQ(bar.pointerRotateTransform->transform().localEulerAngles().z, frozen);
}

TEST_F(FinishPanelWidgetsTest, TheNoThanksButtonFadesInAfterItsDelay) {
    engine::GameObject& holder = Ui("NoThanksHolder");
    auto& group = holder.AddComponent<engine::CanvasGroup>();
    engine::GameObject& object = Ui("NoThanks", &holder);
    object.AddComponent<engine::Button>();
    auto made = std::make_unique<NoThanksButton>();
    // The group is set before the component joins its object, because the group must already be
    // hidden straight after the adding.
    made->parentCanvasGroup.Reset(&group);
    auto& button = static_cast<NoThanksButton&>(object.AddComponent(std::move(made)));
    EXPECT_EQ(group.alpha(), 0.0f) << "hidden from the start";

    button.PlayFadeIn();
    Step(64);  // 1 s: the delay
    EXPECT_NEAR(group.alpha(), 0.0f, 0.02f);
    EXPECT_FALSE(group.interactable());
    // Half a second into the one-second fade, so alpha is near one half.
    Step(32);
    EXPECT_NEAR(group.alpha(), 0.5f, 0.03f);
    // Two frames more than the remaining half second, so the fade has certainly ended and the
    // group has become interactable.
    Step(34);
    EXPECT_EQ(group.alpha(), 1.0f);
    EXPECT_TRUE(group.interactable());
    EXPECT_FALSE(button.IsFadeInAnimationActive());
}

// The ready path plays in the running game (FinishPanelScenarioTest); here no ad ever loads.
TEST_F(FinishPanelWidgetsTest, WithoutAReadyAdTheRewardedButtonSaysSoAndCannotBePressed) {
    auto& ads = Ads();
    engine::GameObject& object = Ui("Rewarded");
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    engine::Text& label = Ui("Label", &object).AddComponent<engine::Text>();
    label.SetText("Claim");
    engine::Image& greyed = Ui("Greyed", &object).AddComponent<engine::Image>();
    auto& shine = object.AddComponent<UGUIShineEffect>();
    shine.referenceImage.Reset(object.GetComponent<engine::Image>());
    auto& rewarded = object.AddComponent<RewardedButton>();
    rewarded.shinnyEffect.Reset(&shine);
    rewarded.buttonText.Reset(&label);
    rewarded.disabledImages.emplace_back(&greyed);
    // Comes after the wiring, so that the label, the greyed image and the shine are in place when
    // the button sets itself up.
    rewarded.Initialize();

    // Being usable takes both the owner's permission, given here, and a loaded ad, which never
    // comes in this test.
    rewarded.SetActiveState(true);
    // The amount must not reach the label while no ad is ready; the notice stays in its place.
    rewarded.SetButtonText("300 <sprite=0>");
    EXPECT_FALSE(rewarded.IsUsable()) << "let by its owner, but the manager has loaded nothing";
    EXPECT_FALSE(button.interactable());
    EXPECT_TRUE(greyed.gameObject().activeSelf());
    EXPECT_EQ(label.text(), "Ads Not\nReady");
    EXPECT_TRUE(shine.IsInitialized());
    EXPECT_FALSE(shine.IsShining()) << "no shine on a button that cannot be pressed";
    // A repeated not-ready signal makes the state be worked out again and must leave the notice as
    // it was.
    ads.OnRewardedReadyStateChanged.Raise(false);
    EXPECT_EQ(label.text(), "Ads Not\nReady");

    // Nor without an ads manager at all.
    scene.DestroyImmediate(ads.gameObject());
    // Called by hand, since the destroyed manager can no longer signal a change.
    rewarded.RefreshButtonState();
    EXPECT_FALSE(button.interactable());
    EXPECT_TRUE(greyed.gameObject().activeSelf());
}

}  // namespace
