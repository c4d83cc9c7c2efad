/*
 * Wires the menu's buttons in Awake, hands the game's objects to the child panels in OnInitialize,
 * and switches the tutorial hand and the upgrades as the menu shows and hides. Each reference is
 * checked where it is used, so a layout may leave parts unset.
 */
#include "ui/MenuPanel.h"

#include "game/GameConfigs.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "game/LevelManager.h"
#include "ui/NoAdsButton.h"

void MenuPanel::Awake() {
    if (engine::Button* start = startButton.get()) {
        start->onClick.Subscribe(*this, [] {
            // The manager is looked up at the click, not captured when subscribing.
            if (::GameManager* manager = ::GameManager::Instance()) manager->StartGameplay();
        });
    }
    if (engine::Button* settings = settingsButton.get()) {
        settings->onClick.Subscribe(*this, [this] {
            if (SettingsPopup* popup = settingsPopup.get()) popup->ShowPanel();
        });
    }
}

void MenuPanel::OnInitialize() {
    const GameplayController* gameplay = GameManager()->gameplayController.get();
    // Stays null without a gameplay controller, and the upgrades panel is then not initialised.
    UpgradesController* upgrades = gameplay ? gameplay->upgradesController.get() : nullptr;
    if (UpgradesPanel* panel = upgradesPanel.get(); panel && upgrades) panel->Initialize(*upgrades, true);
    if (SettingsPopup* popup = settingsPopup.get()) {
        popup->Initialize(*GameManager());
        // Hidden right after its setup, so the menu starts with the settings closed.
        popup->HidePanel();
    }
    const GameConfigs* configs = GameConfigs::Instance();
    if (engine::GameObject* noAds = noAdsButton.get()) {
        // A missing configuration counts as not offering the purchase.
        noAds->SetActive(configs && configs->EnableNoAdsIAP);
        if (auto* button = noAds->GetComponent<NoAdsButton>()) button->Initialize();
    }
}

void MenuPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    if (engine::GameObject* tutorial = tapTutorial.get()) tutorial->SetActive(true);
    UpgradesPanel* panel = upgradesPanel.get();
    // Index 1 is the first level and returns here; from index 2 on the upgrades are shown and
    // refreshed.
    if (!panel || LevelManager::ReadableLinearLevelIndex() == 1) return;
    panel->Show();
    panel->RefreshWidgetsActivity();
}

void MenuPanel::OnHidePanel() {
    UIPanel::OnHidePanel();
    if (engine::GameObject* tutorial = tapTutorial.get()) tutorial->SetActive(false);
}

void MenuPanel::Describe(engine::TypeDescriptor<MenuPanel>& d) {
    d.Base<UIPanel>();
    d.Field("startButton", &MenuPanel::startButton);
    d.Field("settingsButton", &MenuPanel::settingsButton);
    d.Field("noAdsButton", &MenuPanel::noAdsButton);
    d.Field("settingsPopup", &MenuPanel::settingsPopup);
    d.Field("tapTutorial", &MenuPanel::tapTutorial);
    d.Field("upgradesPanel", &MenuPanel::upgradesPanel);
}
