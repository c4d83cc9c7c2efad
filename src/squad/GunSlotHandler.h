#pragma once
// One chip-card slot of a gun: where a placed card is parented and which card is there. A card
// deactivated while placed leaves the slot empty.

#include "engine/core/Ref.h"

#include <cstdint>

class ChipCard;

namespace engine {
class GameObject;
}

class GunSlotHandler {
public:
    explicit GunSlotHandler(engine::GameObject* chipCardParentSlot) : _chipCardParentSlot(chipCardParentSlot) {}
    ~GunSlotHandler();
    GunSlotHandler(const GunSlotHandler&) = delete;
    GunSlotHandler& operator=(const GunSlotHandler&) = delete;

    engine::GameObject* ChipCardParentSlot() const { return _chipCardParentSlot.get(); }
    ChipCard* PlacedChipCard() const { return _placedChipCard.get(); }
    // Null empties the slot.
    void SetPlacedChipCard(ChipCard* chipCard);

private:
    void StopListening();

    engine::Ref<engine::GameObject> _chipCardParentSlot;
    engine::Ref<ChipCard> _placedChipCard;
    std::uint64_t _deactivatedToken = 0;
};
