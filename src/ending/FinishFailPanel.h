#pragma once
// The panel of a failed level: a retry button that plays the same level again. The game flow
// never fails a level, so only tools and later rules bring it up.

#include "engine/ui/Button.h"
#include "ui/UIPanel.h"

class FinishFailPanel : public UIPanel {
public:
    engine::Ref<engine::Button> retryButton;

    void RetryButtonClicked();

    void Awake() override;

    static void Describe(engine::TypeDescriptor<FinishFailPanel>& d);
};
