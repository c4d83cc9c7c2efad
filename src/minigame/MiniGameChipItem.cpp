/*
 * Runs a chip that projectile hits fill up and lift through the skill tiers until it is collected.
 * A hit goes through IncreaseProgress, which adds to _value, moves up a tier when the maximum is
 * passed and refreshes the bar. The tier decides the label, the colour and the maximum, all set
 * together in RefreshTierLook. Once collected, or at the top tier, a chip ignores further hits.
 * Initialize must run first, since it supplies the tier count, the base maximum and the resting
 * scale the other methods rely on.
 */
#include "minigame/MiniGameChipItem.h"

#include "combat/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/EnumDescriptor.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"
#include "game/GameConfigs.h"
#include "minigame/WorldFadeGroup.h"
#include "minigame/WorldFillBar.h"
#include "runner/RunnerLevelObjectTransform.h"
#include "squad/SkillBase.h"
#include "ui/WorldIcon.h"
#include "utilities/AudioManager.h"
#include "utilities/GenericUtilities.h"

#include <algorithm>
#include <span>

namespace {

constexpr float FadeDuration = 0.2f;
constexpr glm::vec3 HitPunch{0.1f, 0.1f, 0.1f};
constexpr float HitPunchDuration = 0.2f;

// Tests and tools place chips without a started game; they get the authored defaults.
const GameConfigs& Configs() {
    static const GameConfigs defaults;
    const GameConfigs* configs = GameConfigs::Instance();
    return configs ? *configs : defaults;
}

// Gives an empty string for a tier without a registered name; it is static so that a reference to
// it can be returned.
const std::string& TierName(SkillTier tier) {
    static const std::string none;
    const std::string* name = engine::EnumInfoOf<SkillTier>().NameOf(static_cast<int>(tier));
    return name ? *name : none;
}

}  // namespace

void MiniGameChipItem::Describe(engine::TypeDescriptor<MiniGameChipItem>& d) {
    d.Field("typeText", &MiniGameChipItem::typeText);
    d.Field("progressCanvasGroup", &MiniGameChipItem::progressCanvasGroup);
    d.Field("progressFillImage", &MiniGameChipItem::progressFillImage);
    d.Field("iconSpriteRenderer", &MiniGameChipItem::iconSpriteRenderer);
    d.Field("chipRenderer", &MiniGameChipItem::chipRenderer);
    d.Field("skillTier", &MiniGameChipItem::skillTier);
}

// The length of this list sets the top tier for IsReachedMaxValue, so it has to stay in step with
// the enum.
const std::vector<SkillTier>& MiniGameChipItem::SkillTiers() {
    static const std::vector<SkillTier> tiers = {SkillTier::None, SkillTier::Common, SkillTier::Rare, SkillTier::Epic,
                                                 SkillTier::Legendary};
    return tiers;
}

void MiniGameChipItem::Initialize(float baseMaxValue) {
    // Set before the bar is refreshed below, because IsReachedMaxValue compares the tier against
    // this count.
    _skillTierCount = static_cast<int>(SkillTiers().size());
    _defaultLocalScale = transform().localScale();
    _baseMaxValue = baseMaxValue;
    // RefreshTierLook uses the tier minus one as a table index, so a tier below Common must not
    // get that far.
    if (skillTier < SkillTier::Common || skillTier > SkillTier::Legendary) {
        engine::Log::Warning("chip \"{}\" starts at tier {}; chips start between Common and Legendary, taking Common",
                             gameObject().name(), static_cast<int>(skillTier));
        skillTier = SkillTier::Common;
    }
    if (Configs().ChipMaxValuePerTier.empty()) {
        engine::Log::Warning("ChipMaxValuePerTier is empty: chips fill at {} per tier", baseMaxValue);
    }
    RefreshTierLook();
    // Has to come before RefreshProgressBar: a chip that starts at the top tier begins fading its
    // bar there, and a group at zero alpha would skip the fade.
    if (WorldFadeGroup* group = progressCanvasGroup.get()) group->SetAlpha(1.0f);
    RefreshProgressBar();
    if (WorldIcon* icon = iconSpriteRenderer.get()) icon->SetSpriteName(Configs().UnknownSkillSprite);
    _isInitialized = true;
}

// The list holds five tiers, so this is true for the tier whose value is 4.
bool MiniGameChipItem::IsReachedMaxValue() const { return _skillTierCount == static_cast<int>(skillTier) + 1; }

// A maximum of zero or less reads as no progress, which avoids the division; a value carried past
// the maximum reads as a full bar.
float MiniGameChipItem::Progress() const { return _maxValue > 0.0f ? std::clamp(_value / _maxValue, 0.0f, 1.0f) : 0.0f; }

int MiniGameChipItem::ValueAsInt() const { return GenericUtilities::RoundHalfToEven(_value); }

// Looked up on first use and then remembered; while none is found, each call searches again and
// returns null.
RunnerLevelObjectTransform* MiniGameChipItem::GetRunnerLevelObjectTransform() {
    if (!_runnerLevelObjectTransform) _runnerLevelObjectTransform.Reset(GetComponent<RunnerLevelObjectTransform>());
    return _runnerLevelObjectTransform.get();
}

// Example: at 8 of 10, a hit of 5 makes 13, so the chip goes up a tier and keeps 3. A sum of
// exactly 10 stays in the tier with a full bar until the next hit. An excess larger than the new
// maximum is kept too, and the next hit then causes another climb.
void MiniGameChipItem::IncreaseProgress(float valueToIncrease) {
    if (_isCollected || IsReachedMaxValue()) return;
    // Ends the previous punch and restores the resting scale, so quick successive hits all start
    // from the same size instead of adding up.
    _feedbackTweener.Kill(true);
    transform().SetLocalScale(_defaultLocalScale);
    _feedbackTweener = engine::Tweens::PunchScale(transform(), HitPunch, HitPunchDuration, 10, 1.0f).SetLink(gameObject());
    const float sum = _value + valueToIncrease;
    if (sum > _maxValue) {
        // The excess carries into the next tier; one hit never climbs more than one tier.
        _value = sum - _maxValue;
        SetChipType(true);
    } else {
        _value = sum;
    }
    RefreshProgressBar();
    AudioManager::PlaySound(SoundID::ProjectileHit, true);
}

// Sets the value directly, capped at the current maximum, so it cannot change the tier.
void MiniGameChipItem::SetProgress(float progress) {
    _value = std::min(progress, _maxValue);
    RefreshProgressBar();
}

// Moves one tier up or down, stopping at Common and Legendary. _value is left alone and the bar
// isn't redrawn: IncreaseProgress sets the value beforehand and refreshes the bar afterwards.
void MiniGameChipItem::SetChipType(bool increment) {
    const int tier = static_cast<int>(skillTier) + (increment ? 1 : -1);
    skillTier = static_cast<SkillTier>(
        std::clamp(tier, static_cast<int>(SkillTier::Common), static_cast<int>(SkillTier::Legendary)));
    RefreshTierLook();
}

void MiniGameChipItem::RefreshTierLook() {
    const GameConfigs& configs = Configs();
    // Tables start at Common: with Common at 1, it reads entry 0.
    const int index = static_cast<int>(skillTier) - 1;
    // Once the chip has a skill, its label shows the skill's name, which a tier refresh must not
    // overwrite.
    if (engine::WorldText* label = typeText.get(); label && !_skillBase) label->text = TierName(skillTier);
    // A tier beyond the end of the colour table keeps the colour it had.
    if (engine::MeshRenderer* body = chipRenderer.get(); body && index < static_cast<int>(configs.CardMaterials.size())) {
        body->SetColorOverride(configs.CardMaterials[static_cast<std::size_t>(index)]);
    }
    _maxValue = configs.ChipMaxValuePerTier.empty()
                    ? _baseMaxValue
                    : GenericUtilities::GetContinousData(std::span<const float>(configs.ChipMaxValuePerTier), index);
}

void MiniGameChipItem::RefreshProgressBar() {
    // Called on each refresh at the top tier; FadeOutProgressBar itself ignores the call when the
    // bar is already hidden or fading.
    if (IsReachedMaxValue()) FadeOutProgressBar();
    if (WorldFillBar* bar = progressFillImage.get()) bar->SetFillAmount(Progress());
}

// Takes effect once: the flag also stops later hits in IncreaseProgress. With a skill the label
// and icon switch to it; without one the label fades away. The progress bar goes in both cases.
void MiniGameChipItem::SetAsCollected(SkillBase* skillBase) {
    if (_isCollected) return;
    _isCollected = true;
    if (skillBase) {
        _skillBase = skillBase;
        if (engine::WorldText* label = typeText.get()) label->text = skillBase->name;
        if (WorldIcon* icon = iconSpriteRenderer.get()) icon->SetSpriteName(skillBase->icon);
    } else {
        FadeOutTypeText();
    }
    FadeOutProgressBar();
}

// Starts a single fade at a time and switches the label's object off at the end. The tween holds a
// Ref and is linked to the label's object, since the label can be destroyed before the chip.
void MiniGameChipItem::FadeOutTypeText() {
    engine::WorldText* label = typeText.get();
    if (!label || _typeTextFade.IsActive()) return;
    engine::Ref<engine::WorldText> ref(label);
    _typeTextFade = engine::Tweens::Fade([ref] { return ref ? ref->color : engine::Color::Clear(); },
                                         [ref](engine::Color c) {
                                             if (ref) ref->color = c;
                                         },
                                         0.0f, FadeDuration)
                        .SetLink(label->gameObject())
                        .OnComplete([ref] {
                            if (ref) ref->gameObject().SetActive(false);
                        });
}

void MiniGameChipItem::FadeOutProgressBar() {
    WorldFadeGroup* group = progressCanvasGroup.get();
    if (!group || group->Alpha() <= 0.0f || _progressFade.IsActive()) return;
    engine::Ref<WorldFadeGroup> ref(group);
    // The fade starts at full alpha whatever the group's current alpha is.
    _progressFade = engine::Tweens::Float(1.0f, 0.0f, FadeDuration, [ref](float alpha) {
                        if (ref) ref->SetAlpha(alpha);
                    }).SetLink(gameObject());
}

void MiniGameChipItem::OnDisable() {
    // A chip switched off mid-fade ends faded, not half-visible when it comes back.
    if (_typeTextFade.IsActive()) _typeTextFade.Kill(true);
}

// The same outcome is returned for each hit, even when the chip is collected or at the top tier
// and IncreaseProgress ignores the damage.
ProjectileHitOutcome MiniGameChipItem::TakeProjectileHit(Projectile& projectile, const engine::RaycastHit& /*hit*/) {
    IncreaseProgress(projectile.GetProjectileDamage());
    return {true, false};
}
