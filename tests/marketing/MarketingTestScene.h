/*
 * Builds a complete, wired marketing layer that a test can start, step and inspect. The
 * constructor resets global state and connects the managers, panels and services; nothing is
 * initialized until Start, so a test can subscribe to events or adjust components first. Time then
 * moves only through Frame_, directly or by way of Run and PlayLevel. The clock, input,
 * PlayerPrefs store, log level and active scene are process-wide, so one instance has to be gone
 * before the next is built.
 */
#pragma once
// The marketing layer on its own: the five managers and the marketing manager in a scene, the
// local stand-ins of the publisher's SDK, the store and the review prompt, an in-memory save,
// the analytics log in a temporary folder and the two dummy ad panels (their buttons are pressed
// by raising their clicks). Frames step the scene and deliver the services' answers, as the game
// does.

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/save/MemoryStore.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/TempFolder.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalPurchaseBanService.h"
#include "engine/services/LocalStoreReviewService.h"
#include "engine/services/LocalStoreService.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "marketing/MarketingManager.h"
#include "marketing/utilities/SDKLog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace test {

namespace Marketing = VantorGames::Marketing;

class MarketingTestScene {
public:
    // A power of two is exact in binary floating point, so whole seconds come out as whole frames
    // (64 each) and added frame times do not drift over a test.
    static constexpr float Frame = 1.0f / 64.0f;

    struct Settings {
        Marketing::Ads::DummyAdOutcomes adOutcomes;
        engine::LocalStoreService::Settings store;
        engine::LocalPurchaseBanService::Settings ban;
        engine::LocalStoreReviewService::Settings review;
    };

    // `save` lets a test run a second session over the first one's store.
    explicit MarketingTestScene(Marketing::MarketingConfigs configs = DummyAdsConfigs(), Settings settings = {},
                                std::shared_ptr<engine::MemoryStore> save = nullptr)
        : save(save ? std::move(save) : std::make_shared<engine::MemoryStore>()),
          analytics(temp.Path() / "analytics.jsonl"),
          store(*this->save, settings.store),
          purchaseBan(settings.ban),
          storeReview(settings.review),
          authored(std::move(configs)) {
        // The clock and input are static and may hold values from an earlier test. They are
        // cleared before any component exists that could read them.
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Input::SetScreen(540, 960, 0.0f);
        // Written as this->save because the constructor parameter of the same name has been moved
        // from by now. PlayerPrefs gets a raw pointer, which the destructor takes back.
        engine::PlayerPrefs::UseStore(this->save.get());
        scene.MakeActive();
        scene.AddSystem<engine::TweenSystem>();

        // Created first, since Add places the other managers under its transform.
        marketing = &scene.CreateGameObject("MarketingManager").AddComponent<Marketing::MarketingManager>();
        marketing->marketingConfigs = &authored;
        ads = &Add<Marketing::Ads::AdsManager>("AdsManager");
        ads->dummyAdOutcomes = settings.adOutcomes;
        ads->interstitialDummyPanel.Reset(&Panel<Marketing::Ads::InterstitialDummyPanel>("InterstitialDummyPanel"));
        ads->rewardedDummyPanel.Reset(&Panel<Marketing::Ads::RewardedDummyPanel>("RewardedDummyPanel"));
        interstitialPanel = ads->interstitialDummyPanel.get();
        rewardedPanel = ads->rewardedDummyPanel.get();
        interstitialPanel->closeButton.Reset(&Button(*interstitialPanel, "Close"));
        rewardedPanel->closeButton.Reset(&Button(*rewardedPanel, "Close"));
        rewardedPanel->getRewardButton.Reset(&Button(*rewardedPanel, "GetReward"));
        marketing->adsManager.Reset(ads);
        analyticsManager = &Add<Marketing::Analytics::AnalyticsManager>("AnalyticsManager");
        analyticsManager->analyticsService = &analytics;
        marketing->analyticsManager.Reset(analyticsManager);
        tracking = &Add<Marketing::AppTracking::AppTrackingManager>("AppTrackingManager");
        marketing->appTrackingManager.Reset(tracking);
        purchase = &Add<Marketing::InAppPurchase::InAppPurchaseManager>("InAppPurchaseManager");
        purchase->storeService = &store;
        purchase->purchaseBanService = &purchaseBan;
        marketing->inAppPurchaseManager.Reset(purchase);
        native = &Add<Marketing::Native::NativeManager>("NativeManager");
        native->storeReviewService = &storeReview;
        marketing->nativeManager.Reset(native);
    }
    // Runs before the members are destroyed, so PlayerPrefs lets go of the store while it still
    // exists. The log level is restored because starting the layer applies the one from the
    // configuration.
    ~MarketingTestScene() {
        engine::PlayerPrefs::UseStore(nullptr);
        Marketing::Utilities::SDKLog::SetLogLevel(Marketing::Utilities::LogLevel::Error, false);
        engine::Time::Reset();
    }

    // The configuration this build ships: the dummy adapter and end-of-level interstitials.
    static Marketing::MarketingConfigs DummyAdsConfigs() {
        // Fields not set here keep their defaults, among them the 30-second interstitial cooldown
        // that the pacing tests rely on.
        Marketing::MarketingConfigs configs;
        configs.UseDummyAdPlatform = true;
        configs.InterstitialAutoShowAtLevelFinish = true;
        configs.MarketingManagerLogLevel = 4;
        return configs;
    }

    // The layer's start-up, then one frame so the store's answer arrives.
    void Start() {
        Marketing::MarketingManager::Initialize();
        Frame_();
    }

    // The scene steps first, so requests made by components in this frame are already pending when
    // the services update.
    void Frame_() {
        scene.Step(Frame);
        store.Update();
        purchaseBan.Update();
        storeReview.Update();
    }
    void Run(float seconds) {
        // Rounds to the nearest whole frame: 0.2 s is 12.8 frames, so 13 are run, and 0 s runs
        // none.
        const long frames = std::lround(seconds / Frame);
        for (long i = 0; i < frames; ++i) Frame_();
    }

    // A level's life as the game manager reports it, `seconds` of play in between.
    void PlayLevel(int number, float seconds = 1.0f, bool success = true) {
        // The status is dereferenced without a check, so the layer must have been started before a
        // level is played.
        Marketing::GameStatus& status = *Marketing::MarketingManager::GameStatus();
        // The id differs from the number (7 gives "107"), so a mix-up of the two shows in a test.
        // UnloadLevel has to build it the same way.
        const std::string id = std::to_string(100 + number);
        status.LevelPrepared(number, id, nullptr);
        status.LevelStarted(number, id, nullptr);
        Run(seconds);
        status.LevelFinished(number, id, success, nullptr);
    }
    void UnloadLevel(int number) {
        Marketing::MarketingManager::GameStatus()->LevelUnloaded(number, std::to_string(100 + number), nullptr);
    }

    // Raises the click directly, whether or not the panel is visible, which lets tests tap a panel
    // that has already closed. A null button fails the test, but ASSERT_TRUE returns from this
    // function only, so the caller carries on.
    static void Press(engine::Button* button) {
        ASSERT_TRUE(button);
        button->onClick.Raise();
    }

    // Every line written to the analytics log so far.
    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> lines;
        // The whole file is read again on each call. A missing file gives an empty list; a line
        // that is not valid JSON makes parse throw.
        std::ifstream in(temp.Path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // The names of the design and marketing events, in order.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& line : AnalyticsLines()) {
            // Lines without a name are skipped, and the check must come first because the const
            // operator[] needs an existing key.
            if (line.contains("name")) names.push_back(line["name"]);
        }
        return names;
    }

    // Declaration order matters from here on: the folder must exist before the analytics path is
    // formed, and the save before the store service that takes it by reference.
    TempFolder temp;
    std::shared_ptr<engine::MemoryStore> save;
    engine::LocalAnalyticsService analytics;
    engine::LocalStoreService store;
    engine::LocalPurchaseBanService purchaseBan;
    engine::LocalStoreReviewService storeReview;
    Marketing::MarketingConfigs authored;
    // Declared after the services, the save and the configuration, so it is destroyed first and
    // its components never outlive what they point to.
    engine::Scene scene;
    // These pointers do not own anything; the scene does. One is left dangling if a test destroys
    // its object.
    Marketing::MarketingManager* marketing = nullptr;
    Marketing::Ads::AdsManager* ads = nullptr;
    Marketing::Ads::InterstitialDummyPanel* interstitialPanel = nullptr;
    Marketing::Ads::RewardedDummyPanel* rewardedPanel = nullptr;
    Marketing::Analytics::AnalyticsManager* analyticsManager = nullptr;
    Marketing::AppTracking::AppTrackingManager* tracking = nullptr;
    Marketing::InAppPurchase::InAppPurchaseManager* purchase = nullptr;
    Marketing::Native::NativeManager* native = nullptr;

private:
    template <typename T>
    T& Add(const std::string& name) {
        return scene.CreateGameObject(name, &marketing->transform()).AddComponent<T>();
    }
    // The object gets no parent, so a panel survives when the ads manager's object is destroyed.
    // It starts hidden, so IsShown later means that an ad opened it.
    template <typename T>
    T& Panel(const std::string& name) {
        engine::GameObject& object = scene.CreateGameObject(name);
        auto& group = object.AddComponent<engine::CanvasGroup>();
        T& panel = object.AddComponent<T>();
        panel.canvasGroup.Reset(&group);
        panel.SetVisibility(false);
        return panel;
    }
    // Takes any component, since only its transform is needed as the parent.
    engine::Button& Button(engine::Component& panel, const std::string& name) {
        return scene.CreateGameObject(name, &panel.transform()).AddComponent<engine::Button>();
    }
};

}  // namespace test
