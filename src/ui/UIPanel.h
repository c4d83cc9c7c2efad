#pragma once
// The base of every full-screen panel. Panels stay active scene objects for the whole run:
// showing and hiding only switch their canvas group (visible, usable and catching touches, or
// none of these), so hidden panels keep their state and let taps through. A panel with a
// pop-in target grows it in with an overshoot each time it is shown.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/CanvasGroup.h"

class GameManager;

class UIPanel : public engine::Component {
public:
    // The content that pops in when the panel is shown; none shows it as it is.
    engine::Ref<engine::GameObject> popInTarget;

    // Stores the game manager, then runs OnInitialize.
    void Initialize(::GameManager& gameManager);
    void ShowPanel();
    void HidePanel();

    bool IsInitialized() const { return _isInitialized; }
    bool IsShown() const { return _isShown; }
    ::GameManager* GameManager() const { return _gameManager.get(); }

    engine::Event<> OnPanelShown;
    engine::Event<> OnPanelHidden;

    static void Describe(engine::TypeDescriptor<UIPanel>& d);

protected:
    virtual void OnInitialize() {}
    // Overrides call the base first.
    virtual void OnHidePanel();
    virtual void OnShowPanel();

    // The group on the panel's object, added when it has none.
    engine::CanvasGroup& canvasGroup();

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<::GameManager> _gameManager;
    bool _isInitialized = false;
    bool _isShown = false;
};
