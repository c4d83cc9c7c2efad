#pragma once
// The chip mini game on its road piece, as the game flow drives it: entered once, it stops the
// character at its stationary point, lays out the chip cards, and lets the player place cards
// while skills are ready. The conveyor belt and the card layout come with the mini game itself;
// until then entering one lays out nothing and the character stands at the road's start.

#include "runner/MiniGameBase.h"

#include <vector>

class MiniGameChipItem;
class SkillBase;

class ChipMiniGame : public MiniGameBase {
public:
    void Initialize() override {}
    // Where the character stands (distance on the mini game's road) and the skills the chips
    // on the belt became.
    void EnableMiniGame(float& playerStationaryDistance, std::vector<SkillBase*>& consumedSkills) {
        _isActive = true;
        playerStationaryDistance = 0.0f;
        consumedSkills.clear();
    }
    void DisableMiniGame() { _isActive = false; }
    void PlaceChipCards(const std::vector<SkillBase*>& /*skills*/) {}
    void UpdateCanActivateSkill(bool /*canActivate*/) {}
    void PushMiniGameItemToConveyorBelt(MiniGameChipItem& /*item*/) {}
    bool IsActive() const { return _isActive; }

private:
    bool _isActive = false;
};
