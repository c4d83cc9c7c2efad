/*
 * Takes the gun collections from the gameplay controller once, at construction; without a
 * controller the reference stays empty.
 */
#include "offers/StatPopupOfferBase.h"

#include "game/GameplayController.h"
#include "squad/GunDataCollectionManager.h"

StatPopupOfferBase::StatPopupOfferBase(::GameplayController* gameplayController,
                                       PopupOfferController* popupOffersController)
    : PopupOfferBase(gameplayController, popupOffersController) {
    if (gameplayController) _gunDataCollectionManager = gameplayController->gunDataCollectionManager;
}
