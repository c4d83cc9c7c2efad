/*
 * Wires the retry button to a handler that asks the game manager to replay the level and plays the
 * button sound.
 */
#include "ending/FinishFailPanel.h"

#include "game/GameManager.h"
#include "utilities/AudioManager.h"

void FinishFailPanel::Awake() {
    if (engine::Button* retry = retryButton.get()) retry->onClick.Subscribe(*this, [this] { RetryButtonClicked(); });
}

void FinishFailPanel::RetryButtonClicked() {
    // The leading :: is needed because the inherited GameManager() accessor hides the class name
    // here.
    if (::GameManager* manager = GameManager()) manager->RetryGameplay();
    AudioManager::PlaySound(SoundID::Button, true, 1.0f, false);
}

void FinishFailPanel::Describe(engine::TypeDescriptor<FinishFailPanel>& d) {
    d.Base<UIPanel>();
    d.Field("retryButton", &FinishFailPanel::retryButton);
}
