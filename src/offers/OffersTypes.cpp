#include "offers/OffersTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "offers/MathGateLimitPopupOffer.h"
#include "offers/NoAdsPopupOffer.h"
#include "offers/PopupOfferController.h"

void RegisterOffersTypes(engine::TypeRegistry& registry) {
    registry.Register<PopupOfferController, engine::Component>("PopupOfferController");

    // The controller makes one of each, in this order.
    registry.Register<MathGateLimitPopupOffer, PopupOfferBase, GameplayController*, PopupOfferController*>(
        "MathGateLimitPopupOffer");
    registry.Register<NoAdsPopupOffer, PopupOfferBase, GameplayController*, PopupOfferController*>("NoAdsPopupOffer");
}
