#pragma once
// A card on the mini game's table standing for one skill. Activating a card asks the skill
// manager to make its skill ready and deactivating it takes the skill back; both requests go
// through class-wide events, one subscriber list for all cards. The gun slot holding a card
// hears when the card is deactivated. The table, dragging and the card's look come with the
// mini game itself.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class SkillBase;

class ChipCard : public engine::Component {
public:
    static inline engine::Event<SkillBase&> OnSkillActivateRequested;
    static inline engine::Event<SkillBase&> OnSkillDeactivateRequested;

    engine::Event<> OnCardDeactivated;
};
