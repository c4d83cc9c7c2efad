/*
 * Follows the button that sells the removal of ads through its three states: available, waiting
 * for the store, and hidden once the product is owned. Each scene fixes the store's answer in
 * advance; the test then presses the button and lets time pass until the answer arrives.
 */
#include "ui/NoAdsButton.h"

#include "marketing/MarketingTestScene.h"

#include <gtest/gtest.h>

namespace {

using test::MarketingTestScene;
using Outcome = engine::LocalStoreService::Outcome;
using State = NoAdsButton::State;

// The button's parts are assigned before the game starts and Initialize runs, and one frame then
// passes before a test looks at the state.
struct ButtonScene {
    explicit ButtonScene(Outcome outcome, std::shared_ptr<engine::MemoryStore> save = nullptr)
        : game(MarketingTestScene::DummyAdsConfigs(), Settings(outcome), std::move(save)) {
        engine::GameObject& object = game.scene.CreateGameObject("NoAdsButton");
        noAds = &object.AddComponent<NoAdsButton>();
        noAds->button.Reset(&object.AddComponent<engine::Button>());
        noAds->canvasGroup.Reset(&object.AddComponent<engine::CanvasGroup>());
        game.Start();
        noAds->Initialize();
        game.Frame_();
    }
    // Static because it is called while the game member is still being constructed.
    static MarketingTestScene::Settings Settings(Outcome outcome) {
        MarketingTestScene::Settings settings;
        settings.store.buyOutcome = outcome;
        return settings;
    }

    MarketingTestScene game;
    NoAdsButton* noAds = nullptr;
};

// Each outcome gets a fresh scene. The press has to block the button at once, and the store's
// answer has to arrive within half a second.
TEST(NoAdsButtonTest, WaitsDuringThePurchaseThenHidesOnSuccessOrComesBackOnFailure) {
    for (const Outcome outcome : {Outcome::Success, Outcome::Cancel, Outcome::Failure}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        ButtonScene scene(outcome);
        ASSERT_EQ(scene.noAds->CurrentState(), State::Available);
        int clicks = 0;
        scene.noAds->OnClick.Subscribe([&] { ++clicks; });
        MarketingTestScene::Press(scene.noAds->button.get());
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(scene.noAds->CurrentState(), State::Waiting);
        EXPECT_FALSE(scene.noAds->canvasGroup->interactable());
        scene.game.Run(0.5f);
        const bool bought = outcome == Outcome::Success;
        EXPECT_EQ(scene.noAds->CurrentState(), bought ? State::Hidden : State::Available);
        EXPECT_EQ(scene.noAds->canvasGroup->blocksRaycasts(), !bought);
        EXPECT_EQ(scene.noAds->canvasGroup->alpha(), bought ? 0.0f : 1.0f);
    }
}

TEST(NoAdsButtonTest, AnOwnedProductHidesTheButtonFromTheStart) {
    auto save = std::make_shared<engine::MemoryStore>();
    // Ownership is stored before the scene is built, so the button finds it on its first look.
    save->SetInt(engine::LocalStoreService::OwnedKey("noads"), 1);
    ButtonScene scene(Outcome::Success, save);
    EXPECT_EQ(scene.noAds->CurrentState(), State::Hidden);
}

}  // namespace
