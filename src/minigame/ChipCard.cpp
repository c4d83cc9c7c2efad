/*
 * Shows one skill on a card and keeps two separate states: whether the card is active and whether
 * its visual is bent. PrepareCard must run after the card has been placed, because it records the
 * pose the card later returns to. RequestActivation and RequestDeactivation announce the skill
 * through the class-wide events; moving the card is left to the caller.
 */
#include "minigame/ChipCard.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/EnumDescriptor.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "game/GameConfigs.h"
#include "squad/SkillBase.h"
#include "ui/WorldIcon.h"

namespace {

// Falls back to default settings, so callers get a valid reference even when no GameConfigs
// instance exists.
const GameConfigs& Configs() {
    static const GameConfigs defaults;
    const GameConfigs* configs = GameConfigs::Instance();
    return configs ? *configs : defaults;
}

}  // namespace

void ChipCard::Describe(engine::TypeDescriptor<ChipCard>& d) {
    d.Field("cardNameText", &ChipCard::cardNameText);
    d.Field("cardRarityText", &ChipCard::cardRarityText);
    d.Field("cardRenderer", &ChipCard::cardRenderer).Required();
    d.Field("iconSpriteRenderer", &ChipCard::iconSpriteRenderer);
    d.Field("cardVisual", &ChipCard::cardVisual);
    d.Field("cardWidth", &ChipCard::cardWidth).Range(0.01, 100);
    d.Field("cardHeight", &ChipCard::cardHeight).Range(0.01, 100);
    d.Field("cardDepth", &ChipCard::cardDepth).Range(0, 100);
    d.Field("bentEulerAngles", &ChipCard::bentEulerAngles);
}

void ChipCard::Awake() {
    // Every later bend starts from this rotation, so it must be read before the first one is
    // applied.
    if (engine::GameObject* visual = cardVisual.get()) _flatVisualRotation = visual->transform().localRotation();
}

void ChipCard::PrepareCard(SkillBase* skill) {
    _chipSkill = skill;
    const SkillTier tier = skill ? skill->tier : SkillTier::None;
    if (engine::WorldText* name = cardNameText.get()) name->text = skill ? skill->name : std::string();
    if (engine::WorldText* rarity = cardRarityText.get()) {
        const std::string* tierName = engine::EnumInfoOf<SkillTier>().NameOf(static_cast<int>(tier));
        rarity->text = tierName && tier != SkillTier::None ? *tierName : std::string();
    }
    if (WorldIcon* icon = iconSpriteRenderer.get()) icon->SetSpriteName(skill ? skill->icon : std::string());
    const engine::Transform& t = transform();
    _defaultLocalScale = t.localScale();
    _defaultEulerRotation = t.localEulerAngles();
    _defaultLocalPosition = t.localPosition();
    if (engine::MeshRenderer* body = cardRenderer.get()) {
        // A body 0.2 high gives a depth of 0.05.
        cardDepth = body->bounds().size().y * 0.25f;
        const std::vector<engine::Color>& colours = Configs().CardMaterials;
        // Tier number 3 takes colour 2; a number below 1 or past the end of the list leaves the
        // body's colour as it is.
        const int index = static_cast<int>(tier) - 1;
        if (index >= 0 && index < static_cast<int>(colours.size())) {
            body->SetColorOverride(colours[static_cast<std::size_t>(index)]);
        }
    }
}

bool ChipCard::RequestActivation() {
    if (!_isActive) return false;
    // Listeners run while the card still counts as active; the flag drops only after they return.
    if (_chipSkill) OnSkillActivateRequested.Raise(*_chipSkill);
    _isActive = false;
    return true;
}

void ChipCard::RequestDeactivation() {
    if (_chipSkill) OnSkillDeactivateRequested.Raise(*_chipSkill);
    OnCardDeactivated.Raise();
    // The card becomes active only after both events, so their listeners still see it as inactive.
    SetCardActiveState(true);
    SetCardVisualBlendState(false);
}

void ChipCard::SetCardActiveState(bool isActive) {
    if (isActive) transform().SetLocalScale(glm::vec3(1.0f));
    _isActive = isActive;
}

void ChipCard::SetCardVisualBlendState(bool isBent) {
    _isBent = isBent;
    engine::GameObject* visual = cardVisual.get();
    if (!visual) return;
    const glm::quat bend = engine::Transform::EulerToQuat(bentEulerAngles);
    // Computed from the flat rotation instead of the current one, so bending twice does not add up
    // the tilt.
    visual->transform().SetLocalRotation(isBent ? _flatVisualRotation * bend : _flatVisualRotation);
}
