#include "offers/OffersTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "offers/PopupOfferController.h"

void RegisterOffersTypes(engine::TypeRegistry& registry) {
    registry.Register<PopupOfferController, engine::Component>("PopupOfferController");
}
