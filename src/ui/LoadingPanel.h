#pragma once
// The first screen: shown once per run while the game starts, it fills its progress bar over
// `loadingDuration` seconds of game time and then reports that loading has finished.

#include "engine/core/Event.h"
#include "engine/timer/Timer.h"
#include "engine/ui/Image.h"
#include "ui/UIPanel.h"

class LoadingPanel : public UIPanel {
public:
    float loadingDuration = 3;
    // Only meaningful inside an editor; the running game always waits the full duration.
    bool skipInEditor = true;
    // A filled image whose fill shows the progress.
    engine::Ref<engine::Image> progressBar;

    engine::Event<> OnLoadingFinished;

    static void Describe(engine::TypeDescriptor<LoadingPanel>& d);

protected:
    void OnShowPanel() override;

private:
    engine::Timer _loading;
    bool _started = false;
};
