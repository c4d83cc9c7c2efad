#pragma once
// A chip lying on the road before a mini game. It shows its tier (name, colour) and a bar that
// the player's bullets fill: a full bar raises the chip one tier, the excess carrying over,
// until Legendary, where shots no longer count. When the player passes it the chip is
// collected: it shows the skill it became and rides the conveyor belt to the mini game.
//
// Bullets find it on the MiniGameItem layer, ahead of the blocker (a chip's child mesh answers
// for it too); each hit adds the bullet's value and wears the bullet.

#include "combat/IProjectileTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/tween/Tween.h"
#include "squad/SkillTier.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class MeshRenderer;
class WorldText;
}  // namespace engine

class RunnerLevelObjectTransform;
class SkillBase;
class WorldFadeGroup;
class WorldIcon;
class WorldFillBar;

class MiniGameChipItem : public engine::Component, public IProjectileTarget {
public:
    // Authored.
    engine::Ref<engine::WorldText> typeText;  // the tier's name, later the skill's
    engine::Ref<WorldFadeGroup> progressCanvasGroup;  // the bar as a whole, faded out
    engine::Ref<WorldFillBar> progressFillImage;
    // The skill's icon, the configuration's UnknownSkillSprite until the chip has one.
    engine::Ref<WorldIcon> iconSpriteRenderer;
    engine::Ref<engine::MeshRenderer> chipRenderer;
    SkillTier skillTier = SkillTier::Common;  // the starting tier, Common to Legendary

    // Every tier value, None first: the highest tier is the last entry.
    static const std::vector<SkillTier>& SkillTiers();

    // By the item manager. The per-tier table of the configuration sets the bar's length;
    // `baseMaxValue` stands in for a missing table.
    void Initialize(float baseMaxValue);
    // A hit's value: fills the bar and may raise the tier (see the header comment).
    void IncreaseProgress(float valueToIncrease);
    // Value = min(progress, MaxValue).
    void SetProgress(float progress);
    // One tier up or down, never below Common or above Legendary; refreshes the name (while no
    // skill is known), the colour and MaxValue.
    void SetChipType(bool increment);
    // Once: shows the skill's icon and name (or fades the name without a skill) and fades the
    // bar out.
    void SetAsCollected(SkillBase* skillBase);

    bool IsInitialized() const { return _isInitialized; }
    bool IsCollected() const { return _isCollected; }
    int SkillTierCount() const { return _skillTierCount; }
    float Value() const { return _value; }
    float MaxValue() const { return _maxValue; }
    // At Legendary.
    bool IsReachedMaxValue() const;
    // Value / MaxValue in [0, 1].
    float Progress() const;
    // Value to the nearest integer, halves to even.
    int ValueAsInt() const;
    SkillBase* Skill() const { return _skillBase; }
    // The road placement that decides where the chip is collected.
    RunnerLevelObjectTransform* GetRunnerLevelObjectTransform();

    // IProjectileTarget
    ProjectileHitOrder HitOrder() const override { return ProjectileHitOrder::MiniGameItem; }
    ProjectileHitOutcome TakeProjectileHit(Projectile& projectile, const engine::RaycastHit& hit) override;

    void OnDisable() override;

    static void Describe(engine::TypeDescriptor<MiniGameChipItem>& d);

private:
    void RefreshTierLook();
    void RefreshProgressBar();
    void FadeOutTypeText();
    void FadeOutProgressBar();

    glm::vec3 _defaultLocalScale{1.0f};
    int _skillTierCount = 0;
    bool _isInitialized = false;
    bool _isCollected = false;
    float _value = 0.0f;
    float _maxValue = 0.0f;
    float _baseMaxValue = 0.0f;
    SkillBase* _skillBase = nullptr;
    engine::Tween _feedbackTweener;
    engine::Tween _typeTextFade;
    engine::Tween _progressFade;
    engine::Ref<RunnerLevelObjectTransform> _runnerLevelObjectTransform;
};
