/*
 * Routes game events to the interface: a state change picks the panel to show, the end of loading
 * runs the remaining start-up, and a wallet change updates the money counter. Awake collects the
 * state panels and subscribes to the state and loading events. The wallet is subscribed to only at
 * the end of the start-up. References are tested before use, so an unset one skips its own step.
 */
#include "ui/UIManager.h"

#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "game/LevelManager.h"
#include "offers/PopupOfferControllerPanel.h"
#include "ui/CurrencyHudWidget.h"
#include "ui/LoadingPanel.h"
#include "utilities/HapticManager.h"

#include <fmt/format.h>

void UIManager::Awake() {
    // This list drives both hiding and initialisation, so a new state panel has to be added here
    // as well as to the switch over the states.
    _allPanels = {loadingPanel, menuPanel, gameplayPanel, finishSuccessPanel, finishFailPanel};
    // Forced, because IsShown starts as false on every panel: an unforced pass would skip them and
    // leave their canvas groups as authored.
    HideAllPanels(true);
    if (::GameManager* manager = gameManager.get()) {
        manager->OnGameStateChanged.Subscribe(
            *this, [this](GameState from, GameState to) { GameManager_OnGameStateChanged(from, to); });
    }
    // The loading panel is a child of this object's tree: it cannot outlive the subscription.
    if (LoadingPanel* loading = loadingPanel.get()) {
        loading->OnLoadingFinished.Subscribe(*this, [this] { LoadingPanel_OnLoadingFinished(); });
    }
    if (CurrencyHudWidget* counter = currencyHudWidget.get()) {
        counter->OnCurrencyParticleMovementFinished.Subscribe(
            *this, [] { HapticManager::DoHaptic(HapticPreset::SoftImpact, false); });
    }
}

void UIManager::HideAllPanels(bool forceHide) {
    for (auto& ref : _allPanels) {
        UIPanel* panel = ref.get();
        // Panels that are already hidden are skipped unless forced, so their OnPanelHidden is not
        // raised a second time.
        if (panel && (panel->IsShown() || forceHide)) panel->HidePanel();
    }
}

void UIManager::ShowPanel(UIPanel& panel) {
    // A state panel that is already shown is hidden and shown again, so both of its events are
    // raised anew.
    HideAllPanels(false);
    panel.ShowPanel();
}

void UIManager::GameManager_OnGameStateChanged(GameState /*oldState*/, GameState newState) {
    UIPanel* panel = nullptr;
    switch (newState) {
        // None has no panel of its own: the shown one is hidden and nothing takes its place.
        case GameState::None: HideAllPanels(false); return;
        case GameState::Loading: panel = loadingPanel.get(); break;
        case GameState::Menu:
            // Refreshed before the panel appears, so the menu opens with the current level and
            // money.
            RefreshMenu();
            panel = menuPanel.get();
            break;
        case GameState::Gameplay: panel = gameplayPanel.get(); break;
        case GameState::FinishSuccess: panel = finishSuccessPanel.get(); break;
        case GameState::FinishFail: panel = finishFailPanel.get(); break;
    }
    // Hiding happens inside ShowPanel, so when the reference is unset the previous panel stays on
    // screen.
    if (panel) ShowPanel(*panel);
}

void UIManager::RefreshMenu() {
    LevelManager* levels = LevelManager::Instance();
    if (engine::Text* text = levelText.get(); text && levels) {
        text->SetText(fmt::format("Level {}", levels->ReadableLinearLevelIndex()));
    }
    ::GameManager* manager = gameManager.get();
    CurrencyHudWidget* counter = currencyHudWidget.get();
    // Sets the wallet's total outright, the same call that a change with CurrencyAnimation::None
    // makes.
    if (counter && manager && manager->MainWallet()) counter->SetCurrencyAmount(manager->MainWallet()->CurrencyAmount());
}

void UIManager::MainWallet_OnCurrencyChanged(const TransactionData& transaction) {
    CurrencyHudWidget* counter = currencyHudWidget.get();
    if (!counter) return;
    // Blast and Text hand over the amount of the change, None the final total. A Blast without a
    // screen position uses (0, 0).
    switch (transaction.CurrencyAnimation) {
        case CurrencyAnimation::Blast:
            counter->AddCurrencyWithAnimation(transaction.ChangeAmount, transaction.ScreenPosition.value_or(glm::vec2(0.0f)),
                                              1.0f, 0);
            break;
        case CurrencyAnimation::Text: counter->AddCurrencyLightMode(transaction.ChangeAmount); break;
        case CurrencyAnimation::None: counter->SetCurrencyAmount(transaction.FinalAmount); break;
    }
}

void UIManager::LoadingPanel_OnLoadingFinished() {
    ::GameManager* manager = gameManager.get();
    if (!manager) return;
    manager->InitializeAfterLoading();
    for (auto& ref : _allPanels) {
        // A state change before this point shows a panel whose Initialize has not run yet, so a
        // panel's show code cannot count on the game manager.
        if (UIPanel* panel = ref.get()) panel->Initialize(*manager);
    }
    GameplayController* gameplay = manager->gameplayController.get();
    PopupOfferController* offers = gameplay ? gameplay->popupOffersController.get() : nullptr;
    if (PopupOfferControllerPanel* popups = popupOfferControllerPanel.get(); popups && offers) {
        // Initialised before it is switched on, so the layer already has its offers when it
        // becomes active.
        popups->Initialize(*offers);
        popups->gameObject().SetActive(true);
    }
    manager->PrepareGameplay();
    // Subscribed last, so wallet changes made during the steps above do not animate the counter;
    // RefreshMenu reads the total when the menu opens.
    if (PlayerWallet* wallet = manager->MainWallet()) {
        wallet->OnCurrencyChanged.Subscribe(
            *this, [this](PlayerWallet&, const TransactionData& t) { MainWallet_OnCurrencyChanged(t); });
    }
}

void UIManager::Describe(engine::TypeDescriptor<UIManager>& d) {
    d.Field("gameManager", &UIManager::gameManager).Required();
    d.Field("loadingPanel", &UIManager::loadingPanel).Required();
    d.Field("menuPanel", &UIManager::menuPanel).Required();
    d.Field("gameplayPanel", &UIManager::gameplayPanel).Required();
    d.Field("finishSuccessPanel", &UIManager::finishSuccessPanel).Required();
    d.Field("finishFailPanel", &UIManager::finishFailPanel).Required();
    d.Field("popupOfferControllerPanel", &UIManager::popupOfferControllerPanel);
    d.Field("levelText", &UIManager::levelText);
    d.Field("currencyHudWidget", &UIManager::currencyHudWidget);
}
