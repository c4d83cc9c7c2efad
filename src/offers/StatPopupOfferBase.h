#pragma once
// An offer about a gun's statistics; its panel shows the statistics block (current → offered)
// instead of the text block. It works with the gameplay controller's gun collections.

#include "engine/core/Ref.h"
#include "offers/PopupOfferBase.h"

class GunDataCollectionManager;

class StatPopupOfferBase : public PopupOfferBase {
public:
    StatPopupOfferBase(::GameplayController* gameplayController, PopupOfferController* popupOffersController);

    // Null when the gameplay controller has none.
    GunDataCollectionManager* GundataCollectionManager() const { return _gunDataCollectionManager.get(); }

private:
    engine::Ref<GunDataCollectionManager> _gunDataCollectionManager;
};
