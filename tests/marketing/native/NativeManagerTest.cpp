/*
 * Runs the rate-us prompt against a scripted store review and checks when it is tried again. Two
 * scenes that share one save play the part of two runs of the game. Within a run a second try does
 * nothing, and across runs only a prompt that was shown is remembered.
 */
#include "marketing/MarketingTestScene.h"

#include "engine/reflect/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using test::MarketingTestScene;
using VantorGames::Marketing::Native::NativeManager;

// Zero lets a step succeed. A non-zero code in either one, such as 3 or 5 below, leaves the prompt
// unshown.
MarketingTestScene::Settings Review(int requestError, int launchError) {
    MarketingTestScene::Settings settings;
    settings.review = {requestError, launchError};
    return settings;
}

TEST(NativeManagerTest, TheRateUsPromptIsTriedOncePerRunAndRememberedOnceShown) {
    struct Case {
        const char* name;
        int requestError;
        int launchError;
        bool shown;
    };
    const Case cases[] = {
        {"shown", 0, 0, true},
        {"request fails", 3, 0, false},
        {"launch fails", 0, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Outlives the inner block, so the first scene is destroyed before the next one starts on
        // the same save.
        auto save = std::make_shared<engine::MemoryStore>();
        {
            MarketingTestScene game(MarketingTestScene::DummyAdsConfigs(), Review(c.requestError, c.launchError), save);
            game.Start();
            engine::testing::LogCapture log;
            game.native->TryShowRateUsPopup();
            // The repeated call must add nothing: a failing row logs one error, not two.
            game.native->TryShowRateUsPopup();
            game.Run(0.5f);
            EXPECT_EQ(NativeManager::IsRateUsPopupShown(), c.shown);
            EXPECT_EQ(log.Count(engine::LogSeverity::Error), c.shown ? 0u : 1u);
            EXPECT_EQ(log.Contains("Android show rate us failed"), !c.shown);
        }
        // The next run tries again only when nothing was shown.
        MarketingTestScene next(MarketingTestScene::DummyAdsConfigs(), Review(0, 0), save);
        next.Start();
        engine::testing::LogCapture log;
        next.native->TryShowRateUsPopup();
        next.Run(0.5f);
        EXPECT_EQ(log.Contains("Store Review Popup requested."), !c.shown);
        EXPECT_TRUE(NativeManager::IsRateUsPopupShown());
    }
}

TEST(NativeManagerTest, TheConfigurationCanSwitchThePromptOff) {
    auto configs = MarketingTestScene::DummyAdsConfigs();
    configs.EnableRateUsPopup = false;
    MarketingTestScene game(configs);
    game.Start();
    game.native->TryShowRateUsPopup();
    // Gives a late result time to show up.
    game.Run(0.5f);
    EXPECT_FALSE(NativeManager::IsRateUsPopupShown());
}

}  // namespace
