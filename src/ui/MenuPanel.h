#pragma once
// The menu in front of a prepared level: the start button (a tap anywhere outside the UI starts
// too), the settings button with its popup, and the no-ads button while the no-ads purchase is
// offered. The level number itself is kept up to date by the UI manager.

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

    void Awake() override;

    static void Describe(engine::TypeDescriptor<MenuPanel>& d);

protected:
    void OnInitialize() override;
    void OnShowPanel() override;
    void OnHidePanel() override;
};
