/*
 * Routes the controller's events to the panels and the panels' events back to one shared input
 * blocker. Initialize subscribes to both sides and fills the table from offer to panel. A show
 * request then finds its panel in that table, the opened panel raises its shown event and the dim
 * comes up; a closed event takes it down once the controller reports no active offer. Preparation
 * walks the authored list instead of the table and is ignored until Initialize has finished.
 */
#include "offers/PopupOfferControllerPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "offers/PopupOfferBase.h"
#include "offers/PopupOfferController.h"
#include "offers/PopupOfferPanelBase.h"
#include "utilities/TweenUtilities.h"

void PopupOfferControllerPanel::Initialize(PopupOfferController& popupOffersController) {
    _popupOffersController.Reset(&popupOffersController);
    popupOffersController.OnPostPrepare.Subscribe(*this, [this] { PopupOffersController_OnPostPrepare(); });
    popupOffersController.OnPopupShowRequested.Subscribe(
        *this, [this](PopupOfferBase& offer) { PopupOffersController_OnPopupShowRequested(offer); });
    _popupOfferPanelTable.clear();
    for (const auto& ref : popupOfferPanels) {
        PopupOfferPanelBase* panel = ref.get();
        if (!panel) continue;
        PopupOfferBase* offer = popupOffersController.GetPopupOffer(panel->PopupOfferType());
        if (!offer) {
            engine::Log::Error("popup panel {} serves \"{}\", which no offer class makes; it stays closed",
                               panel->gameObject().name(), panel->PopupOfferType());
        } else if (_popupOfferPanelTable.contains(offer)) {
            engine::Log::Error("popup panel {}: the offer {} has a panel already; this one stays closed",
                               panel->gameObject().name(), offer->Key());
            // Only the local pointer is cleared: the panel is still initialised below, without an
            // offer, so it is put away and ShowPopup returns early on it. The first panel in the
            // list keeps the table entry.
            offer = nullptr;
        }
        panel->Initialize(offer);
        panel->OnPopupShown.Subscribe(*this, [this](PopupOfferPanelBase&) { PopupOfferPanel_OnPopupShown(); });
        panel->OnPopupClosed.Subscribe(*this, [this](PopupOfferPanelBase&, bool) { PopupOfferPanel_OnPopupClosed(); });
        if (offer) _popupOfferPanelTable[offer] = engine::Ref<PopupOfferPanelBase>(panel);
    }
    // The authored alpha has to be read before the first fade, because SetInputBlocker sets the
    // live colour's alpha to 0 and fades back up to this stored value.
    if (engine::RectTransform* blocker = inputBlocker.get()) {
        if (auto* dim = blocker->GetComponent<engine::Image>()) _blockerAlpha = dim->color().a;
    }
    SetInputBlocker(false);
    _isInitialized = true;
}

PopupOfferPanelBase* PopupOfferControllerPanel::GetRelevantPopupOfferPanel(const PopupOfferBase& popupOffer) const {
    const auto found = _popupOfferPanelTable.find(&popupOffer);
    return found == _popupOfferPanelTable.end() ? nullptr : found->second.get();
}

bool PopupOfferControllerPanel::IsInputBlocked() const {
    engine::RectTransform* blocker = inputBlocker.get();
    return blocker && blocker->gameObject().activeSelf();
}

void PopupOfferControllerPanel::PopupOffersController_OnPostPrepare() {
    if (!_isInitialized) return;
    for (const auto& ref : popupOfferPanels) {
        if (PopupOfferPanelBase* panel = ref.get()) panel->Prepare();
    }
}

void PopupOfferControllerPanel::PopupOffersController_OnPopupShowRequested(PopupOfferBase& offer) {
    if (PopupOfferPanelBase* panel = GetRelevantPopupOfferPanel(offer)) {
        panel->ShowPopup();
        return;
    }
    engine::Log::Warning("popup offer {} asked to be shown but has no panel", offer.Key());
}

void PopupOfferControllerPanel::PopupOfferPanel_OnPopupShown() { SetInputBlocker(true); }

void PopupOfferControllerPanel::PopupOfferPanel_OnPopupClosed() {
    PopupOfferController* controller = _popupOffersController.get();
    // The closing panel has already told its offer the outcome when this runs, so the controller
    // is asked after that report. With no controller left the blocker comes down, as it would
    // otherwise go on catching touches.
    if (!controller || !controller->IsAnyPopupOfferIsActiveNow()) SetInputBlocker(false);
}

void PopupOfferControllerPanel::SetInputBlocker(bool isActive) {
    engine::RectTransform* blocker = inputBlocker.get();
    if (!blocker) return;
    engine::GameObject& object = blocker->gameObject();
    auto* dim = blocker->GetComponent<engine::Image>();
    // Only a change from off to on fades. A second panel opening over the first would otherwise
    // drop the dim to clear and fade it in again. The alpha is zeroed while the object is still
    // inactive, and hiding takes effect at once, without a fade.
    if (isActive && !object.activeSelf() && dim) {
        // The dim comes up with the pop-in rather than snapping on.
        engine::Color color = dim->color();
        color.a = 0.0f;
        dim->SetColor(color);
        TweenUtilities::DoFade(*dim, _blockerAlpha, DimFadeDuration);
    }
    object.SetActive(isActive);
}

void PopupOfferControllerPanel::Describe(engine::TypeDescriptor<PopupOfferControllerPanel>& d) {
    d.Field("inputBlocker", &PopupOfferControllerPanel::inputBlocker).Required();
    d.Field("popupOfferPanels", &PopupOfferControllerPanel::popupOfferPanels);
}
