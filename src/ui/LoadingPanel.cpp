/*
 * Runs one timer from the panel's first showing: its progress callback moves the bar, and its
 * completion callback fills the bar before raising OnLoadingFinished.
 */
#include "ui/LoadingPanel.h"

void LoadingPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    if (_started) return;
    _started = true;
    if (engine::Image* bar = progressBar.get()) bar->SetFillAmount(0);
    _loading = engine::Timer::Register(
        loadingDuration,
        [this] {
            if (engine::Image* bar = progressBar.get()) bar->SetFillAmount(1);
            OnLoadingFinished.Raise();
        },
        [this](float elapsed) {
            // The duration test keeps a zero duration from dividing; with 3 seconds, 1.5 elapsed
            // gives a fill of 0.5.
            if (engine::Image* bar = progressBar.get(); bar && loadingDuration > 0) bar->SetFillAmount(elapsed / loadingDuration);
        },
        false, false, this);
}

void LoadingPanel::Describe(engine::TypeDescriptor<LoadingPanel>& d) {
    d.Base<UIPanel>();
    d.Field("loadingDuration", &LoadingPanel::loadingDuration).Range(0, 60);
    d.Field("skipInEditor", &LoadingPanel::skipInEditor);
    d.Field("progressBar", &LoadingPanel::progressBar);
}
