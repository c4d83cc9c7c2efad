#pragma once
// The chip mini game on its road piece. Before the player gets there it counts the chips that
// ride its belt into the station (shown on the entry gate, at most MiniGameMaxChipCount). When
// the player first enters its road the gameplay controller enables it: the gate fades, the
// cards of the collected and the active skills are laid out on the table, and the card handler
// lets the player drag them onto the main gun's slots. Once every slot holds a card the play
// button works; pressing it ends the mini game through the gameplay controller and the chosen
// skills come into force.
//
// Life: prepared (counting chips, display hidden) -> active (EnableMiniGame) -> inactive again
// (DisableMiniGame); entered at most once per level.

#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "runner/MiniGameBase.h"

#include <functional>
#include <string>
#include <vector>

class ChipCard;
class GunSlotHandler;
class ItemConsumeStation;
class MiniGameCardHandler;
class MiniGameDisplay;
class MiniGameEntryGate;
class PetGunController;
class SkillBase;
class SkillManager;

class ChipMiniGame : public MiniGameBase {
public:
    // Authored.
    engine::Ref<ItemConsumeStation> itemConsumeStation;
    engine::Ref<MiniGameCardHandler> cardHandler;
    engine::Ref<MiniGameDisplay> miniGameDisplay;
    // The card template every card is made from.
    std::string chipCard;
    // The card places on the table, used in order.
    std::vector<engine::Ref<engine::GameObject>> chipPlacementPoints;
    engine::Ref<MiniGameEntryGate> entryGate;

    // By the level, once: nothing counted, the gate reads "Chips - 0" over an empty bar, and the
    // station, card handler, display and skill manager are wired to this mini game.
    void Initialize() override;
    // The stretches of road (see MiniGameBase), the display hidden, the belt as long as the
    // stretch that feeds it.
    void Prepare(float affectedStartDistance, float areaStartDistance, float areaEndDistance) override;
    // By the gameplay controller when the player first enters the road: where the player stands
    // (distance from the road's start) and the skills of the counted chips, in arrival order.
    void EnableMiniGame(float& playerStationaryDistance, std::vector<SkillBase*>& consumedChipsArray);
    // Card i on placement point i; skills beyond the last point get no card.
    void PlaceChipCards(const std::vector<SkillBase*>& skills);
    // Lays one card flat on the table at `position`, raised by its depth; null when the
    // template is missing.
    ChipCard* PlaceChipCardAtPosition(const engine::GameObject& placementPoint);
    // By the card handler: when activation is still allowed and the card takes the request,
    // the card goes into the slot and true is answered; otherwise the card stays where it was
    // dropped. `onTweenComplete` runs when the card has settled in the slot.
    bool TryActivateCard(ChipCard& card, PetGunController& controller, GunSlotHandler& slot,
                         std::function<void()> onTweenComplete);
    // Registers the card in the slot and slides it onto the slot's card place, bent.
    void MoveCardToGun(ChipCard& card, PetGunController& controller, GunSlotHandler& slot,
                       std::function<void()> onTweenComplete);
    // Sends a card in a slot back to its place on the table.
    void TryDeactivateCard(ChipCard& card);
    // Table cards still there are destroyed, the handler and the display switched off.
    void DisableMiniGame();
    void HideEntryGate();
    void SetDisplayActiveState(bool isActive);
    // Whether a dropped card may still be activated (false once every slot is taken).
    void UpdateCanActivateSkill(bool isActive);
    // Counts a skill that arrived at the station; beyond MaxChipCount the skill is lost.
    void TryAddChipToList(SkillBase* skill);
    // Mini-game experience does not exist in this game; it says so and does nothing.
    void DebugTryIncrementMiniGameXP(int xp);

    bool IsInitialized() const { return _isInitialized; }
    bool IsActive() const { return _isActive; }
    bool CanActivateSkills() const { return _canActivateSkills; }
    int ChipCount() const { return _chipCount; }
    int MaxChipCount() const;
    bool IsChipListFull() const { return _chipCount >= MaxChipCount(); }
    // The play button's rule: every slot holds a card, or no card is left on the table to
    // put in one (a mini game with fewer cards than slots must still end).
    bool IsReadyToPlay() const;
    float GamePlayAreaTotalLength() const { return GameAreaEndDistance() - GameAreaStartDistance(); }
    const std::vector<SkillBase*>& consumedChipList() const { return _consumedChipList; }
    const std::vector<engine::Ref<ChipCard>>& PlacedCards() const { return _miniGamePlacedCardsList; }
    // Cards sitting in the gun's slots since the mini game was enabled (kept after it ends).
    int CardsInSlots() const { return _cardsInSlots; }
    float PlayerStationaryPointDistance() const { return _playerStationaryPointDistance; }
    engine::GameObject* PlayerStationaryPoint() const { return _playerStationaryPoint.get(); }
    engine::GameObject* CardPlacementMidPoint() const { return _cardPlacementMidPoint.get(); }

    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<ChipMiniGame>& d);

private:
    void MiniGameDisplay_OnPlayButtonClick();
    void SkillManager_OnReadyToUseSkillCountUpdated(bool canActivateNewCard);
    void RefreshPlayButton();

    float _playerStationaryPointDistance = 5.0f;
    engine::Ref<engine::GameObject> _playerStationaryPoint;
    engine::Ref<engine::GameObject> _cardPlacementMidPoint;
    engine::Ref<SkillManager> _skillManager;
    std::vector<SkillBase*> _consumedChipList;
    std::vector<engine::Ref<ChipCard>> _miniGamePlacedCardsList;
    int _chipCount = 0;
    int _cardsInSlots = 0;
    bool _isInitialized = false;
    bool _isActive = false;
    bool _canActivateSkills = false;
    // The skill manager's last word: another card may still be made ready.
    bool _canActivateNewCard = true;
};
