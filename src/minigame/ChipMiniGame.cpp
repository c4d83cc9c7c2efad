/*
 * Runs the chip mini game from counting chips to ending the round. Station events fill the
 * consumed list, EnableMiniGame hands a copy of it to the caller, and PlaceChipCards turns the
 * skills it is given into table cards. TryActivateCard and TryDeactivateCard move cards between
 * table and gun. A card's active flag tells whether it is still on the table, and both the play
 * button and the final clean-up rely on it. Initialize must come first, then Prepare,
 * EnableMiniGame and PlaceChipCards.
 */
#include "minigame/ChipMiniGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/GameConfigs.h"
#include "game/GameContent.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "minigame/ChipCard.h"
#include "minigame/ItemConsumeStation.h"
#include "minigame/MiniGameCardHandler.h"
#include "minigame/MiniGameDisplay.h"
#include "minigame/MiniGameEntryGate.h"
#include "squad/GunSlotHandler.h"
#include "squad/PetGunController.h"
#include "squad/SkillBase.h"
#include "squad/SkillManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Cards lie flat on the table: the template stands in its x-y plane.
constexpr glm::vec3 LyingFlat{90.0f, 0.0f, 0.0f};
constexpr float CardReturnDuration = 0.3f;
// The slide lasts twice as long as the settling of scale and rotation, so a card is already
// straight halfway to the slot.
constexpr float CardToGunDuration = 0.3f;
constexpr float CardSettleDuration = 0.15f;

// Null when there is no game manager or it has no gameplay controller, so callers must check.
GameplayController* Gameplay() {
    return GameManager::HasInstance() ? GameManager::Instance()->gameplayController.get() : nullptr;
}

}  // namespace

void ChipMiniGame::Describe(engine::TypeDescriptor<ChipMiniGame>& d) {
    d.Base<MiniGameBase>();
    d.Field("itemConsumeStation", &ChipMiniGame::itemConsumeStation).Required();
    d.Field("cardHandler", &ChipMiniGame::cardHandler).Required();
    d.Field("miniGameDisplay", &ChipMiniGame::miniGameDisplay).Required();
    d.Field("chipCard", &ChipMiniGame::chipCard).TemplateName<ChipCard>().Required();
    d.Field("chipPlacementPoints", &ChipMiniGame::chipPlacementPoints).Required();
    d.Field("entryGate", &ChipMiniGame::entryGate);
    d.Field("playerStationaryPointDistance", &ChipMiniGame::_playerStationaryPointDistance).Range(0, 1000);
    d.Field("playerStationaryPoint", &ChipMiniGame::_playerStationaryPoint);
    d.Field("cardPlacementMidPoint", &ChipMiniGame::_cardPlacementMidPoint);
}

// Looked up on each call, with the default settings standing in when no GameConfigs instance
// exists.
int ChipMiniGame::MaxChipCount() const {
    const GameConfigs* configs = GameConfigs::Instance();
    return configs ? configs->MiniGameMaxChipCount : GameConfigs().MiniGameMaxChipCount;
}

void ChipMiniGame::Initialize() {
    _chipCount = 0;
    _consumedChipList.clear();
    if (MiniGameEntryGate* gate = entryGate.get()) {
        gate->Initialize();
        gate->SetText(fmt::format("Chips - {}", 0));
        gate->UpdateProgressBarImageFillAmount(0.0f);
    }
    _miniGamePlacedCardsList.clear();
    _miniGamePlacedCardsList.reserve(chipPlacementPoints.size());
    if (ItemConsumeStation* station = itemConsumeStation.get()) {
        station->Initialize();
        station->OnMiniGameItemConsumed.Subscribe(*this, [this](SkillBase* skill) { TryAddChipToList(skill); });
    }
    if (MiniGameDisplay* display = miniGameDisplay.get()) {
        display->Initialize();
        display->OnPlayButtonClick.Subscribe(*this, [this] { MiniGameDisplay_OnPlayButtonClick(); });
    }
    if (MiniGameCardHandler* handler = cardHandler.get()) handler->Initialize(*this);
    GameplayController* gameplay = Gameplay();
    // Without a gameplay controller the reference stays null, nothing is subscribed, and
    // _canActivateNewCard is never updated by a skill manager.
    _skillManager.Reset(gameplay ? gameplay->skillManager.get() : nullptr);
    if (SkillManager* skills = _skillManager.get()) {
        skills->OnReadyToUseSkillCountUpdated.Subscribe(
            *this, [this](bool canActivateNewCard) { SkillManager_OnReadyToUseSkillCountUpdated(canActivateNewCard); });
    }
    _isInitialized = true;
}

void ChipMiniGame::Prepare(float affectedStartDistance, float areaStartDistance, float areaEndDistance) {
    // The base class takes the distances first, because the belt length below is read back through
    // its accessors.
    MiniGameBase::Prepare(affectedStartDistance, areaStartDistance, areaEndDistance);
    SetDisplayActiveState(false);
    if (ItemConsumeStation* station = itemConsumeStation.get()) {
        station->SetConveyorBeltLength(AffectedEndDistance() - AffectedStartDistance());
    }
}

void ChipMiniGame::EnableMiniGame(float& playerStationaryDistance, std::vector<SkillBase*>& consumedChipsArray) {
    HideEntryGate();
    playerStationaryDistance = _playerStationaryPointDistance;
    // Overwrites whatever the caller's vector held; the mini game keeps its own list.
    consumedChipsArray = _consumedChipList;
    if (MiniGameCardHandler* handler = cardHandler.get()) handler->SetActiveState(true);
    SetDisplayActiveState(true);
    if (MiniGameDisplay* display = miniGameDisplay.get()) {
        display->ShowPlayButton();
        // Set directly instead of through RefreshPlayButton: no card has been placed yet, and
        // IsReadyToPlay would count an empty table as ready.
        display->SetPlayButtonActiveState(false);
    }
    _canActivateNewCard = true;
    _cardsInSlots = 0;
    _isActive = true;
}

void ChipMiniGame::PlaceChipCards(const std::vector<SkillBase*>& skills) {
    std::size_t point = 0;
    for (SkillBase* skill : skills) {
        // A null skill is skipped without using up a place, so the next skill takes the point it
        // would have had.
        if (!skill) continue;
        if (point >= chipPlacementPoints.size()) {
            engine::Log::Warning("mini game \"{}\" has {} card places; {} skills get no card", gameObject().name(),
                                 chipPlacementPoints.size(), skills.size() - point);
            break;
        }
        // The point advances even if no card can be made there, so a missing place leaves a gap
        // and later cards keep to their own points.
        const engine::GameObject* place = chipPlacementPoints[point++].get();
        ChipCard* card = place ? PlaceChipCardAtPosition(*place) : nullptr;
        if (!card) continue;
        // The card already stands in its final place here, so the pose PrepareCard records is the
        // one to return to. Its scale is recorded before SetCardActiveState sets it to 1.
        card->PrepareCard(skill);
        card->SetCardActiveState(true);
        _miniGamePlacedCardsList.emplace_back(card);
    }
    RefreshPlayButton();
}

ChipCard* ChipMiniGame::PlaceChipCardAtPosition(const engine::GameObject& placementPoint) {
    const GameContent* content = GameContent::Active();
    engine::GameObject* object = content ? content->Templates().Instantiate(chipCard, scene(), &transform()) : nullptr;
    ChipCard* card = object ? object->GetComponent<ChipCard>() : nullptr;
    if (!card) {
        engine::Log::Error("the card template \"{}\" of mini game \"{}\" has no ChipCard", chipCard, gameObject().name());
        if (object) scene().Destroy(*object);
        return nullptr;
    }
    const engine::Transform& place = placementPoint.transform();
    engine::Transform& t = card->transform();
    // The tilt is multiplied on the right, so it applies in the placement point's own frame and
    // the card follows the way that point is turned.
    t.SetPositionAndRotation(place.position(), place.rotation() * engine::Transform::EulerToQuat(LyingFlat));
    // The raise runs along the parent's y axis and uses the template's cardDepth, since
    // PrepareCard measures the body only later.
    t.SetLocalPosition(t.localPosition() + glm::vec3(0.0f, card->cardDepth, 0.0f));
    return card;
}

bool ChipMiniGame::TryActivateCard(ChipCard& card, PetGunController& controller, GunSlotHandler& slot,
                                   std::function<void()> onTweenComplete) {
    // The permission is tested first, so a refused drop never reaches RequestActivation: no event
    // is raised and the card stays active.
    if (!_canActivateSkills || !card.RequestActivation()) return false;
    ++_cardsInSlots;
    MoveCardToGun(card, controller, slot, std::move(onTweenComplete));
    // Refreshed again here because a refresh triggered from within the activation event would
    // still have seen this card as active.
    RefreshPlayButton();
    return true;
}

void ChipMiniGame::MoveCardToGun(ChipCard& card, PetGunController& controller, GunSlotHandler& slot,
                                 std::function<void()> onTweenComplete) {
    controller.PlaceChipCardToSlot(slot, card);
    engine::GameObject* place = slot.ChipCardParentSlot();
    engine::Transform& t = card.transform();
    // A slot without a card place falls back to the gun controller itself as the parent. The new
    // parent must be set before the tween, whose target of zero is relative to it.
    t.SetParent(place ? &place->transform() : &controller.transform(), true);
    card.SetCardVisualBlendState(true);
    // A card picked up again while still sliding home has running tweens that would pull against
    // the new ones.
    engine::Tweens::Kill(t);
    engine::Sequence move = engine::Tweens::CreateSequence();
    // The three tweens start together, so the sequence lasts as long as the move, 0.3 seconds, and
    // a callback appended after them runs at that point.
    move.Append(engine::Tweens::LocalMove(t, glm::vec3(0.0f), CardToGunDuration))
        .Join(engine::Tweens::Scale(t, 1.0f, CardSettleDuration))
        .Join(engine::Tweens::LocalRotate(t, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), CardSettleDuration))
        .SetLink(card.gameObject());
    if (onTweenComplete) move.AppendCallback(std::move(onTweenComplete));
}

void ChipMiniGame::TryDeactivateCard(ChipCard& card) {
    // The skill is given back and the slot told before the card leaves the gun.
    card.RequestDeactivation();
    // Held at zero, so a card sent back without having been counted cannot make the number
    // negative.
    _cardsInSlots = std::max(_cardsInSlots - 1, 0);
    engine::Transform& t = card.transform();
    // The default pose was recorded relative to the mini game, so the card must be its child again
    // before moving there.
    t.SetParent(&transform(), true);
    engine::Tweens::Kill(t);
    engine::Tweens::LocalMove(t, card.DefaultLocalPosition(), CardReturnDuration);
    engine::Tweens::LocalRotate(t, card.DefaultEulerRotation(), CardReturnDuration);
    engine::Tweens::Scale(t, card.DefaultLocalScale(), CardReturnDuration);
    RefreshPlayButton();
}

void ChipMiniGame::DisableMiniGame() {
    // A card in a slot is inactive since RequestActivation, which is how it escapes destruction
    // here.
    for (const engine::Ref<ChipCard>& ref : _miniGamePlacedCardsList) {
        // Cards in slots go with the gun's cards; those left on the table go now.
        if (ChipCard* card = ref.get(); card && card->IsActive()) scene().Destroy(card->gameObject());
    }
    _miniGamePlacedCardsList.clear();
    if (MiniGameCardHandler* handler = cardHandler.get()) handler->SetActiveState(false);
    if (MiniGameDisplay* display = miniGameDisplay.get()) display->HidePlayButton();
    SetDisplayActiveState(false);
    _isActive = false;
}

void ChipMiniGame::HideEntryGate() {
    if (MiniGameEntryGate* gate = entryGate.get()) gate->FadeOut();
}

void ChipMiniGame::SetDisplayActiveState(bool isActive) {
    if (MiniGameDisplay* display = miniGameDisplay.get()) display->gameObject().SetActive(isActive);
}

// The flag starts false and EnableMiniGame does not touch it, so no card can be activated until
// this is called with true.
void ChipMiniGame::UpdateCanActivateSkill(bool isActive) { _canActivateSkills = isActive; }

void ChipMiniGame::TryAddChipToList(SkillBase* skill) {
    // A tier without any skill gives the chip nothing to show as a card.
    if (!skill || _chipCount >= MaxChipCount()) return;
    _consumedChipList.push_back(skill);
    _chipCount = static_cast<int>(_consumedChipList.size());
    const int maximum = MaxChipCount();
    if (MiniGameEntryGate* gate = entryGate.get()) {
        gate->SetText(_chipCount < maximum ? fmt::format("{} Chips", _chipCount) : std::string("MAX"));
        // With a maximum of 5, the third chip shows "3 Chips" and a bar at 0.6; the fifth shows
        // "MAX" and a full bar.
        gate->UpdateProgressBarImageFillAmount(maximum > 0 ? static_cast<float>(_chipCount) / maximum : 1.0f);
    }
}

void ChipMiniGame::DebugTryIncrementMiniGameXP(int /*xp*/) { engine::Log::Warning("This feature not valid"); }

bool ChipMiniGame::IsReadyToPlay() const {
    // Once no further card can be made ready, cards left on the table no longer hold the player
    // back.
    if (!_canActivateNewCard) return true;
    // References to destroyed cards test false and do not count as cards still waiting.
    return std::none_of(_miniGamePlacedCardsList.begin(), _miniGamePlacedCardsList.end(),
                        [](const engine::Ref<ChipCard>& ref) { return ref && ref->IsActive(); });
}

void ChipMiniGame::RefreshPlayButton() {
    // Skill manager updates can arrive before the mini game is enabled or after it ends; the
    // _isActive test keeps the button off then.
    if (MiniGameDisplay* display = miniGameDisplay.get()) display->SetPlayButtonActiveState(_isActive && IsReadyToPlay());
}

void ChipMiniGame::MiniGameDisplay_OnPlayButtonClick() {
    // The gameplay controller is called while the cards and display are still in place;
    // DisableMiniGame clears them afterwards, even without a controller.
    if (GameplayController* gameplay = Gameplay()) gameplay->ForceExitMiniGameRoutine();
    DisableMiniGame();
}

void ChipMiniGame::SkillManager_OnReadyToUseSkillCountUpdated(bool canActivateNewCard) {
    // Stored before the refresh, because IsReadyToPlay reads it.
    _canActivateNewCard = canActivateNewCard;
    RefreshPlayButton();
}

void ChipMiniGame::OnDestroy() {
    // The skill manager's event holds a callback that captures this object, so it has to be
    // removed before the mini game goes away.
    if (SkillManager* skills = _skillManager.get()) skills->OnReadyToUseSkillCountUpdated.Unsubscribe(*this);
}
