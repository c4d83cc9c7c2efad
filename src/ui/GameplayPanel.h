#pragma once
// The panel shown while a level is played. It will host the skill set panel and the mini-game
// tutorial, which is shown until the player has placed a first card; that is remembered in the
// save store under TutorialPrefKey.

#include "ui/UIPanel.h"

class GameplayPanel : public UIPanel {
public:
    static constexpr const char* TutorialPrefKey = "miniGameTutorialPassed";

    static void Describe(engine::TypeDescriptor<GameplayPanel>& d) { d.Base<UIPanel>(); }
};
