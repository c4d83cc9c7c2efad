/*
 * Keeps one card in a slot and follows that card's deactivation. StopListening finds the card
 * through _placedChipCard, so it must run before that reference is reset or replaced, or the
 * subscription would stay behind.
 */
#include "squad/GunSlotHandler.h"

#include "engine/core/GameObject.h"
#include "minigame/ChipCard.h"

GunSlotHandler::~GunSlotHandler() { StopListening(); }

void GunSlotHandler::SetPlacedChipCard(ChipCard* chipCard) {
    StopListening();
    _placedChipCard.Reset(chipCard);
    if (!chipCard) return;
    _deactivatedToken = chipCard->OnCardDeactivated.Subscribe([this] {
        StopListening();
        _placedChipCard.Reset();
    });
}

void GunSlotHandler::StopListening() {
    if (ChipCard* card = _placedChipCard.get(); card && _deactivatedToken != 0) card->OnCardDeactivated.Unsubscribe(_deactivatedToken);
    _deactivatedToken = 0;
}
