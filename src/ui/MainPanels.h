#pragma once
// The layouts of the screens of the game state panels, built in code under a canvas: loading,
// menu (with the settings popup), gameplay, finish success and finish fail; then the money
// counter and the layer of floating notifications above them. Laid out on the
// 1080×1920 reference canvas, readable down to 540×960. Objects are made inactive-safe: the
// caller activates the tree once every reference is wired.

#include <string>

namespace engine {
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class CurrencyHudWidget;
class FinishFailPanel;
class FinishSuccessPanel;
class GameplayPanel;
class LoadingPanel;
class MenuPanel;

struct MainPanels {
    LoadingPanel* loading = nullptr;
    MenuPanel* menu = nullptr;
    GameplayPanel* gameplay = nullptr;
    FinishSuccessPanel* finishSuccess = nullptr;
    FinishFailPanel* finishFail = nullptr;
    // "Level {0}" in the menu.
    engine::Text* levelText = nullptr;
    // The money counter at the top of the screen, over every panel.
    CurrencyHudWidget* currencyHud = nullptr;
    // Where floating notifications on the screen are placed.
    engine::RectTransform* notificationContainer = nullptr;

    static MainPanels Build(engine::Transform& canvas, const std::string& privacyPolicyUrl);
};
