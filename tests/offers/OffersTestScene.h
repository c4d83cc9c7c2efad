#pragma once
// The popup offers over the marketing layer: the marketing test scene (its managers, the dummy
// ads, the stand-in store and the analytics log), a configuration in force, a gameplay
// controller with a main gun of `gunLevels` levels and its popup offer controller with the
// game's offer classes. Show requests and closes the controller relays are recorded by offer
// key.

#include "../marketing/MarketingTestScene.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameConfigs.h"
#include "game/GameplayController.h"
#include "offers/OffersTypes.h"
#include "offers/PopupOfferController.h"
#include "squad/GunDataCollectionManager.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test {

class OffersTestScene {
public:
    explicit OffersTestScene(GameConfigs gameConfigs = {}, MarketingTestScene::Settings settings = {},
                             int gunLevels = 3)
        : marketing(MarketingTestScene::DummyAdsConfigs(), settings), configs(std::move(gameConfigs)) {
        configs.Initialize();
        RegisterOffersTypes(engine::TypeRegistry::Shared());
        gameplay = &marketing.scene.CreateGameObject("GameplayController").AddComponent<GameplayController>();
        guns = &marketing.scene.CreateGameObject("GunDataCollectionManager", &gameplay->transform())
                    .AddComponent<GunDataCollectionManager>();
        const char* looks[] = {"GunVisual_Basic", "GunVisual_Tuned", "GunVisual_Elite"};
        for (int i = 0; i < gunLevels; ++i)
            guns->mainGunDataCollection.gunVisualTemplates.push_back(looks[std::min(i, 2)]);
        guns->Initialize();
        gameplay->gunDataCollectionManager.Reset(guns);
        controller = &marketing.scene.CreateGameObject("PopupOfferController", &gameplay->transform())
                          .AddComponent<PopupOfferController>();
        gameplay->popupOffersController.Reset(controller);
        marketing.Start();
        controller->Initialize(*gameplay);
        controller->OnPopupShowRequested.Subscribe(
            [this](PopupOfferBase& offer) { requested.emplace_back(offer.Key()); });
        controller->OnPopupClosed.Subscribe([this](PopupOfferBase& offer, bool isClaimed) {
            closed.emplace_back(std::string(offer.Key()), isClaimed);
        });
    }
    OffersTestScene(const OffersTestScene&) = delete;
    OffersTestScene& operator=(const OffersTestScene&) = delete;

    template <typename T>
    T& Offer() const {
        T* offer = controller->GetPopupOffer<T>();
        EXPECT_TRUE(offer);
        return *offer;
    }

    // The analytics events about popups and buttons, each as its name and activity.
    std::vector<std::pair<std::string, std::string>> PopupEvents() const {
        std::vector<std::pair<std::string, std::string>> events;
        for (const auto& line : marketing.AnalyticsLines()) {
            if (!line.contains("name")) continue;
            const std::string name = line["name"];
            if (name.rfind("popup_", 0) != 0 && name != "button_tapped") continue;
            events.emplace_back(name, line["parameters"]["text"].value("activity_name", ""));
        }
        return events;
    }

    // How often the offer with this key asked to be shown.
    long Requests(std::string_view key) const { return std::count(requested.begin(), requested.end(), key); }

    // The log's lines as written, keys in their order.
    std::vector<std::string> RawAnalyticsLines() const {
        std::vector<std::string> lines;
        std::ifstream in(marketing.temp.Path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    MarketingTestScene marketing;
    GameConfigs configs;
    GameplayController* gameplay = nullptr;
    GunDataCollectionManager* guns = nullptr;
    PopupOfferController* controller = nullptr;
    std::vector<std::string> requested;
    std::vector<std::pair<std::string, bool>> closed;
};

}  // namespace test
