#pragma once
// One tile of the skill set panel: a rounded background in the tier's colours (the card
// colour of the configuration at the top, blending into a darker second colour at the bottom,
// with a band of the second colour below), the skill's icon and its name. The tile shows only
// while it has a skill.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

class ImageDoubleColor;
class SkillBase;

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class SkillSetPanelItemContent : public engine::Component {
public:
    // Authored.
    engine::Ref<ImageDoubleColor> backgroundImage;
    // The band under the name, in the background's second colour.
    engine::Ref<engine::Image> backgroundSecondaryImage;
    engine::Ref<engine::Image> skillIcon;
    engine::Ref<engine::Text> skillTitleText;

    // Empties the tile.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    // Null hides the tile.
    void SetSkill(const SkillBase* skill);
    const SkillBase* Skill() const { return _skill; }
    engine::RectTransform& Rect();

    // The colours of a tier: the configured card colour and its darker second colour (the
    // entry at tier − 1, clamped to the list).
    static void TierColors(int tier, engine::Color& primary, engine::Color& secondary);

    static void Describe(engine::TypeDescriptor<SkillSetPanelItemContent>& d);

private:
    bool _isInitialized = false;
    const SkillBase* _skill = nullptr;
    engine::RectTransform* _rectTransform = nullptr;
};
