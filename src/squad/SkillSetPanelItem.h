#pragma once
// One item of the skill set panel: the skill in one position of the active skills, on the
// centre of three stacked tiles. After a shuffle gate it rolls like a slot machine: tiles of
// random skills slide down through it, one Start step, 7 to 9 quick Steps and a Stop step,
// and the last slide brings the new skill into the centre. The item clips what lies outside it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/tween/Sequence.h"
#include "squad/SkillTier.h"

#include <glm/vec2.hpp>

#include <array>
#include <string>

class SkillBase;
class SkillManager;
class SkillSetPanelItemContent;

namespace engine {
class TemplateLibrary;
}

class SkillSetPanelItem : public engine::Component {
public:
    enum class TurnAnimationStage { Start = 0, Step = 1, Stop = 2 };

    static constexpr int TotalContentCount = 3;
    static constexpr int CenterContentIndex = 1;
    static constexpr float ContentSpace = 0.0f;
    static constexpr float StartSlideSeconds = 0.4f;
    static constexpr float StepSlideSeconds = 0.1f;
    static constexpr float StopSlideSeconds = 0.4f;
    static constexpr int MinStepCount = 7;
    static constexpr int MaxStepCount = 9;
    static constexpr float CompletedSoundDelay = 0.1f;

    // Authored: the tile that becomes the centre one, and the template the other two are made
    // from beside it.
    engine::Ref<SkillSetPanelItemContent> origContent;
    std::string contentTemplate;
    // Where contentTemplate is found; null means the active game content's templates.
    const engine::TemplateLibrary* templateLibrary = nullptr;

    void Initialize(SkillManager& skillManager);
    bool IsInitialized() const { return _isInitialized; }
    // With withShuffle the item rolls to the skill; otherwise the centre tile shows it at once.
    void SetSkill(SkillBase* skill, bool withShuffle);

    SkillBase* ActiveSkill() const { return _activeSkill; }
    SkillBase* PreviousSkill() const { return _previousSkill; }
    // The skills tiles 0, 1 and 2 show during a roll.
    const std::array<SkillBase*, TotalContentCount>& ShuffleSkills() const { return _shuffleSkills; }
    SkillSetPanelItemContent* Content(int index) const;
    // Whether a roll is running; the steps it was given (Start, Steps and Stop together).
    bool IsRolling() const { return _turnSequence.IsActive(); }
    int RollStepCount() const { return _rollStepCount; }
    // Where tile `index` rests: one tile height apart, tile 0 above the centre.
    glm::vec2 RestPosition(int index) const;

    static void Describe(engine::TypeDescriptor<SkillSetPanelItem>& d);

private:
    void StartTurnAnimation();
    // The step's callback and its three slides at `at`; gives the time the step ends.
    float AppendStep(engine::Sequence& sequence, float at, TurnAnimationStage stage);
    void FillShuffleSkills(TurnAnimationStage stage);
    void ShowShuffleSkills();
    // A Common skill, or one tier up half of the time, drawn like a chip's.
    SkillBase* RandomRollSkill();
    float TileHeight() const;

    bool _isInitialized = false;
    engine::Ref<SkillManager> _skillManager;
    std::array<engine::Ref<SkillSetPanelItemContent>, TotalContentCount> _allContents;
    std::array<SkillBase*, TotalContentCount> _shuffleSkills{};
    SkillBase* _activeSkill = nullptr;
    SkillBase* _previousSkill = nullptr;
    engine::Sequence _turnSequence;
    int _rollStepCount = 0;
};
