/*
 * Fills one skill tile from a skill, or hides it when there is none. SetSkill does the work: it
 * switches the tile's object on or off, gets two colours from TierColors and hands them, the
 * sprite and the name to whichever widgets are present. Initialize takes the same path with no
 * skill.
 */
#include "squad/SkillSetPanelItemContent.h"

#include "combat/CombatConfigs.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "squad/SkillBase.h"
#include "ui/ImageDoubleColor.h"

#include <algorithm>

namespace {

// Shipped card colours, for a configuration that lists none.
constexpr engine::Color FallbackTierColor{0.55f, 0.62f, 0.72f, 1.0f};
constexpr float SecondaryShade = 0.62f;

}  // namespace

void SkillSetPanelItemContent::Describe(engine::TypeDescriptor<SkillSetPanelItemContent>& d) {
    d.Field("backgroundImage", &SkillSetPanelItemContent::backgroundImage).Required();
    d.Field("backgroundSecondaryImage", &SkillSetPanelItemContent::backgroundSecondaryImage);
    d.Field("skillIcon", &SkillSetPanelItemContent::skillIcon).Required();
    d.Field("skillTitleText", &SkillSetPanelItemContent::skillTitleText).Required();
}

void SkillSetPanelItemContent::Initialize() {
    SetSkill(nullptr);
    _isInitialized = true;
}

engine::RectTransform& SkillSetPanelItemContent::Rect() {
    if (!_rectTransform) _rectTransform = &engine::RectTransform::Of(gameObject());
    return *_rectTransform;
}

// Tier 1 reads entry 0. With four colours, tier 0 also gives entry 0 and tier 9 gives entry 3. The
// empty check has to come first, because the clamp would otherwise get an upper bound of -1, below
// its lower one.
void SkillSetPanelItemContent::TierColors(int tier, engine::Color& primary, engine::Color& secondary) {
    const std::vector<engine::Color>& materials = CombatConfigs::Get().CardMaterials;
    primary = materials.empty() ? FallbackTierColor
                                : materials[static_cast<std::size_t>(std::clamp(tier - 1, 0, static_cast<int>(materials.size()) - 1))];
    secondary = {primary.r * SecondaryShade, primary.g * SecondaryShade, primary.b * SecondaryShade, primary.a};
}

void SkillSetPanelItemContent::SetSkill(const SkillBase* skill) {
    // Only the pointer is kept, so the skill must outlive its stay in the tile. Later changes to
    // its tier, icon or name show after another SetSkill.
    _skill = skill;
    gameObject().SetActive(skill != nullptr);
    if (!skill) return;
    engine::Color primary;
    engine::Color secondary;
    TierColors(static_cast<int>(skill->tier), primary, secondary);
    if (ImageDoubleColor* background = backgroundImage.get()) background->SetColors(primary, secondary);
    if (engine::Image* band = backgroundSecondaryImage.get()) band->SetColor(secondary);
    if (engine::Image* icon = skillIcon.get()) icon->SetSprite(engine::SpriteAtlas::Instance().Find(skill->icon));
    if (engine::Text* title = skillTitleText.get()) title->SetText(skill->name);
}
