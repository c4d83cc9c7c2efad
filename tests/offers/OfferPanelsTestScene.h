#pragma once
// The popup offers with their panels as the game authors them: the offers test scene plus the
// popup layer of content/ui built under a canvas from the game's content and wired to the
// controller. Buttons are pressed by raising their clicks; time runs in frames.

#include "OffersTestScene.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameContent.h"
#include "offers/PopupOfferControllerPanel.h"
#include "offers/PopupOfferPanelBase.h"

#include <filesystem>
#include <memory>

namespace test {

// The whole content, once per test program, made the active content.
inline const GameContent& Content() {
    static const std::unique_ptr<GameContent> content = [] {
        auto loaded = std::make_unique<GameContent>(std::filesystem::path(VR_SOURCE_DIR) / "content",
                                                    engine::TypeRegistry::Shared());
        loaded->MakeActive();
        return loaded;
    }();
    return *content;
}

class OfferPanelsTestScene : public OffersTestScene {
public:
    explicit OfferPanelsTestScene(GameConfigs gameConfigs = {}, MarketingTestScene::Settings settings = {})
        : OffersTestScene(std::move(gameConfigs), settings) {
        Content();
        engine::GameObject& canvas = marketing.scene.CreateGameObject("UICanvas");
        canvas.AddComponent<engine::Canvas>();
        engine::RectTransform::Of(canvas);
        engine::GameObject* built =
            Content().Templates().Instantiate("PopupOfferControllerPanel", marketing.scene, &canvas.transform());
        EXPECT_TRUE(built);
        layer = built ? built->GetComponent<PopupOfferControllerPanel>() : nullptr;
        if (layer) layer->Initialize(*controller);
    }

    template <typename T>
    T& Panel() const {
        for (const auto& ref : layer->popupOfferPanels) {
            if (auto* panel = dynamic_cast<T*>(ref.get())) return *panel;
        }
        ADD_FAILURE() << "no such panel";
        throw std::logic_error("no such panel");
    }

    void Run(float seconds) { marketing.Run(seconds); }

    PopupOfferControllerPanel* layer = nullptr;
};

}  // namespace test
