#pragma once
// The menu's button that buys the removal of ads. Available while ads can still be bought away;
// waiting (shown, not pressable) while the store works on a purchase; hidden and letting touches
// through once the player owns the no-ads product, whether bought now, restored or reported by
// the store at start.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumDescriptor.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

class NoAdsButton : public engine::Component {
public:
    enum class State { None = 0, Available = 1, Waiting = 2, Hidden = 3 };

    engine::Ref<engine::Button> button;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    bool IsInitialized() const { return _isInitialized; }
    State CurrentState() const { return _currentState; }

    // Once, by whoever shows the button (the menu), after the marketing layer has started.
    void Initialize();
    void SetState(State state);

    engine::Event<> OnClick;

    void OnDestroy() override { OnClick.Clear(); }

    friend void DescribeEnum(engine::EnumDescriptor<State>& d) {
        d.Value("None", State::None)
            .Value("Available", State::Available)
            .Value("Waiting", State::Waiting)
            .Value("Hidden", State::Hidden);
    }
    static void Describe(engine::TypeDescriptor<NoAdsButton>& d);

private:
    void Button_OnClick();
    void InAppPurchaseManager_OnNoAdsPurchaseStatusChanged(bool isPurchased);

    bool _isInitialized = false;
    State _currentState = State::None;
};
