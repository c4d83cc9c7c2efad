#pragma once
// The layer of popup offer panels over the game's own UI: it pairs every panel with its offer,
// opens a panel when its offer asks, lets the panels fill in their content after each level
// preparation, and dims the rest of the screen behind an input blocker from the first opened
// panel until no offer is on screen any more. Two offers due at once open both panels; the
// blocker stays until the second one closes.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <map>
#include <vector>

class PopupOfferBase;
class PopupOfferController;
class PopupOfferPanelBase;

namespace engine {
class RectTransform;
}

class PopupOfferControllerPanel : public engine::Component {
public:
    static constexpr float DimFadeDuration = 0.25f;

    // Authored. The blocker is a full-screen dim that catches every touch.
    engine::Ref<engine::RectTransform> inputBlocker;
    std::vector<engine::Ref<PopupOfferPanelBase>> popupOfferPanels;

    // Once after loading, when the offers exist and before the first level is prepared.
    void Initialize(PopupOfferController& popupOffersController);
    // Null for an offer without a panel.
    PopupOfferPanelBase* GetRelevantPopupOfferPanel(const PopupOfferBase& popupOffer) const;

    bool IsInitialized() const { return _isInitialized; }
    PopupOfferController* PopupOffersController() const { return _popupOffersController.get(); }
    bool IsInputBlocked() const;

    static void Describe(engine::TypeDescriptor<PopupOfferControllerPanel>& d);

private:
    void PopupOffersController_OnPostPrepare();
    void PopupOffersController_OnPopupShowRequested(PopupOfferBase& offer);
    void PopupOfferPanel_OnPopupShown();
    void PopupOfferPanel_OnPopupClosed();
    void SetInputBlocker(bool isActive);

    bool _isInitialized = false;
    engine::Ref<PopupOfferController> _popupOffersController;
    std::map<const PopupOfferBase*, engine::Ref<PopupOfferPanelBase>> _popupOfferPanelTable;
    float _blockerAlpha = 0.0f;
};
