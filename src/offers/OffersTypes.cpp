/*
 * Adds the popup offer classes, their panels and the controller to the type registry, each under a
 * name and with its parent class. PopupOfferController finds the classes derived from
 * PopupOfferBase through it and builds the concrete ones, so it never makes an offer that is left
 * out. Panels name their offer by the same strings in PopupOfferType, so a renamed entry must be
 * changed there too.
 */
#include "offers/OffersTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "offers/ExamplePopupOffer.h"
#include "offers/ExamplePopupOfferPanel.h"
#include "offers/MathGateLimitPopupOffer.h"
#include "offers/MathGateLimitPopupOfferPanel.h"
#include "offers/NoAdsPopupOffer.h"
#include "offers/NoAdsPopupOfferPanel.h"
#include "offers/PopupOfferController.h"
#include "offers/PopupOfferControllerPanel.h"
#include "offers/PopupStatInfoLine.h"
#include "offers/PopupStatsInfoPanel.h"
#include "offers/StatPopupOfferBase.h"

void RegisterOffersTypes(engine::TypeRegistry& registry) {
    registry.Register<PopupOfferController, engine::Component>("PopupOfferController");

    // The controller makes one offer of each concrete class, in this order.
    registry.Register<StatPopupOfferBase, PopupOfferBase>("StatPopupOfferBase");
    // The two pointer types are the constructor arguments, and they must match those
    // PopupOfferController::Initialize passes when it creates an offer by name.
    registry.Register<ExamplePopupOffer, StatPopupOfferBase, GameplayController*, PopupOfferController*>(
        "ExamplePopupOffer");
    registry.Register<MathGateLimitPopupOffer, PopupOfferBase, GameplayController*, PopupOfferController*>(
        "MathGateLimitPopupOffer");
    registry.Register<NoAdsPopupOffer, PopupOfferBase, GameplayController*, PopupOfferController*>("NoAdsPopupOffer");

    registry.Register<PopupOfferControllerPanel, engine::Component>("PopupOfferControllerPanel");
    registry.Register<PopupOfferPanelBase, engine::Component>("PopupOfferPanelBase");
    registry.Register<ExamplePopupOfferPanel, PopupOfferPanelBase>("ExamplePopupOfferPanel");
    registry.Register<MathGateLimitPopupOfferPanel, PopupOfferPanelBase>("MathGateLimitPopupOfferPanel");
    registry.Register<NoAdsPopupOfferPanel, PopupOfferPanelBase>("NoAdsPopupOfferPanel");
    registry.Register<PopupStatsInfoPanel, engine::Component>("PopupStatsInfoPanel");
    registry.Register<PopupStatInfoLine, engine::Component>("PopupStatInfoLine");
}
