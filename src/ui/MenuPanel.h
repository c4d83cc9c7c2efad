#pragma once
// The menu in front of a prepared level: the start button (a tap anywhere outside the UI starts
// too), the settings button with its popup, the no-ads button while the no-ads purchase is
// offered, and from the second level on the upgrades shown before a level. The level number
// itself is kept up to date by the UI manager.

#include "economy/UpgradesPanel.h"
#include "engine/ui/Button.h"
#include "ui/SettingsPopup.h"
#include "ui/UIPanel.h"

class MenuPanel : public UIPanel {
public:
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::Button> settingsButton;
    // Its object is active exactly when the configuration offers the no-ads purchase; its
    // NoAdsButton is initialised with the menu.
    engine::Ref<engine::GameObject> noAdsButton;
    engine::Ref<SettingsPopup> settingsPopup;
    // The tapping hand; it moves only while the menu is shown.
    engine::Ref<engine::GameObject> tapTutorial;
    // The OnStart upgrades; not offered on the very first level.
    engine::Ref<UpgradesPanel> upgradesPanel;

    void Awake() override;

    static void Describe(engine::TypeDescriptor<MenuPanel>& d);

protected:
    void OnInitialize() override;
    void OnShowPanel() override;
    void OnHidePanel() override;
};
