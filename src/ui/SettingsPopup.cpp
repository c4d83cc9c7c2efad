/*
 * Connects the settings card to the sound, vibration and link services. OnInitialize subscribes
 * the handlers, which play the button sound and then act; OnShowPanel goes the other way and
 * copies the stored settings into the switches. The popup keeps no setting of its own.
 */
#include "ui/SettingsPopup.h"

#include "utilities/AudioManager.h"
#include "utilities/HapticManager.h"
#include "utilities/UrlOpener.h"

namespace {
void PlayButtonSound() { AudioManager::PlaySound(SoundID::Button, true, 1.0f, false); }
}  // namespace

void SettingsPopup::OnInitialize() {
    if (engine::Button* close = closeButton.get()) {
        close->onClick.Subscribe(*this, [this] {
            PlayButtonSound();
            HidePanel();
        });
    }
    if (engine::Button* privacy = privacyPolicyButton.get()) {
        privacy->onClick.Subscribe(*this, [this] {
            PlayButtonSound();
            // The address is read at the click, so a value assigned after initialisation is still
            // used.
            UrlOpener::Open(privacyPolicyUrl);
        });
    }
    if (engine::Toggle* vibration = vibrationToggle.get()) {
        vibration->onValueChanged.Subscribe(*this, [](bool on) {
            PlayButtonSound();
            HapticManager::SetIsVibrationEnabled(on);
        });
    }
    if (engine::Toggle* sound = soundToggle.get()) {
        sound->onValueChanged.Subscribe(*this, [](bool on) {
            // Requested before the setting changes, so switching the sound off asks for the click
            // while sound is still enabled.
            PlayButtonSound();
            AudioManager::SetIsSoundEnabled(on);
        });
    }
}

void SettingsPopup::OnShowPanel() {
    UIPanel::OnShowPanel();
    // Shows the stored settings without running the change handlers.
    if (engine::Toggle* vibration = vibrationToggle.get()) vibration->SetIsOnWithoutNotify(HapticManager::IsVibrationEnabled());
    // Read again at each showing, so a setting changed elsewhere in the meantime is displayed
    // correctly.
    if (engine::Toggle* sound = soundToggle.get()) sound->SetIsOnWithoutNotify(AudioManager::IsSoundEnabled());
}

void SettingsPopup::Describe(engine::TypeDescriptor<SettingsPopup>& d) {
    d.Base<UIPanel>();
    d.Field("closeButton", &SettingsPopup::closeButton);
    d.Field("privacyPolicyButton", &SettingsPopup::privacyPolicyButton);
    d.Field("vibrationToggle", &SettingsPopup::vibrationToggle);
    d.Field("soundToggle", &SettingsPopup::soundToggle);
    d.Field("privacyPolicyUrl", &SettingsPopup::privacyPolicyUrl);
}
