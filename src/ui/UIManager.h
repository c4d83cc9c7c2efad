#pragma once
// Shows exactly one full-screen panel per game state, finishes the start-up once the loading
// panel is done (the game manager's loading-dependent start-up, every panel's initialisation,
// the popup offers' layer, then the first level), keeps the menu's level number up to date and turns wallet changes
// into animations of the money counter.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "ui/UIPanel.h"

#include <vector>

class CurrencyHudWidget;
class GameManager;
class LoadingPanel;
class PopupOfferControllerPanel;
struct TransactionData;

class UIManager : public engine::Component {
public:
    engine::Ref<::GameManager> gameManager;
    engine::Ref<LoadingPanel> loadingPanel;
    engine::Ref<UIPanel> menuPanel;
    engine::Ref<UIPanel> gameplayPanel;
    engine::Ref<UIPanel> finishSuccessPanel;
    engine::Ref<UIPanel> finishFailPanel;
    // The popup offers' layer; switched on once the offers exist.
    engine::Ref<PopupOfferControllerPanel> popupOfferControllerPanel;
    // The level number in the menu, "Level {0}".
    engine::Ref<engine::Text> levelText;
    // The money counter; wallet changes animate it as their transaction asks.
    engine::Ref<CurrencyHudWidget> currencyHudWidget;

    // Hides every panel of the states, then shows this one.
    void ShowPanel(UIPanel& panel);
    // Hides the shown panels, or all of them with forceHide.
    void HideAllPanels(bool forceHide);

    // The five state panels: loading, menu, gameplay, finish success, finish fail.
    const std::vector<engine::Ref<UIPanel>>& AllPanels() const { return _allPanels; }

    void Awake() override;

    static void Describe(engine::TypeDescriptor<UIManager>& d);

private:
    void GameManager_OnGameStateChanged(GameState oldState, GameState newState);
    void LoadingPanel_OnLoadingFinished();
    void RefreshMenu();
    void MainWallet_OnCurrencyChanged(const TransactionData& transaction);

    std::vector<engine::Ref<UIPanel>> _allPanels;
};
