#pragma once
// The settings card over the menu: sound and vibration switches (persisted at once), the
// publisher's privacy-policy page, and a close button. Shown and hidden by its buttons only.

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/UIPanel.h"

#include <string>

class SettingsPopup : public UIPanel {
public:
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> privacyPolicyButton;
    engine::Ref<engine::Toggle> vibrationToggle;
    engine::Ref<engine::Toggle> soundToggle;
    // The publisher's privacy-policy page.
    std::string privacyPolicyUrl;

    static void Describe(engine::TypeDescriptor<SettingsPopup>& d);

protected:
    void OnInitialize() override;
    void OnShowPanel() override;
};
