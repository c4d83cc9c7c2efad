/*
 * Shows one skill on a centre tile and can roll to it through a column of three tiles. The tiles
 * never travel further than one place: each step shifts the skills down by one index, puts the
 * tiles back at rest and slides them down again, which looks like an endless strip. SetSkill
 * either places the skill directly or builds a tween sequence whose callbacks fill the tiles as it
 * plays. Initialize has to create the tiles before either can show anything.
 */
#include "squad/SkillSetPanelItem.h"

#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/GameContent.h"
#include "squad/SkillManager.h"
#include "squad/SkillSetPanelItemContent.h"
#include "utilities/AudioManager.h"

#include <algorithm>

void SkillSetPanelItem::Describe(engine::TypeDescriptor<SkillSetPanelItem>& d) {
    d.Field("origContent", &SkillSetPanelItem::origContent).Required();
    d.Field("contentTemplate", &SkillSetPanelItem::contentTemplate).TemplateName().Required();
}

// Gives null for an index out of range and for a tile that was not created, so callers check the
// result.
SkillSetPanelItemContent* SkillSetPanelItem::Content(int index) const {
    return index >= 0 && index < TotalContentCount ? _allContents[static_cast<std::size_t>(index)].get() : nullptr;
}

float SkillSetPanelItem::TileHeight() const {
    SkillSetPanelItemContent* centre = origContent.get();
    return centre ? centre->Rect().sizeDelta().y + ContentSpace : 0.0f;
}

glm::vec2 SkillSetPanelItem::RestPosition(int index) const {
    // With a tile height of 100, indices 0, 1 and 2 rest at y 100, 0 and -100. Index 3 is also
    // asked for, as the place the lowest tile slides to, and gives -200.
    return {0.0f, -TileHeight() * static_cast<float>(index - CenterContentIndex)};
}

void SkillSetPanelItem::Initialize(SkillManager& skillManager) {
    _skillManager.Reset(&skillManager);
    _shuffleSkills.fill(nullptr);
    SkillSetPanelItemContent* centre = origContent.get();
    if (!centre) return;
    const GameContent* content = GameContent::Active();
    const engine::TemplateLibrary* templates = templateLibrary ? templateLibrary : content ? &content->Templates() : nullptr;
    for (int i = 0; i < TotalContentCount; ++i) {
        // The authored tile takes the centre index; the other two are created under the same
        // parent, so all three share one coordinate space.
        SkillSetPanelItemContent* tile = centre;
        if (i != CenterContentIndex) {
            engine::GameObject* copy =
                templates ? templates->Instantiate(contentTemplate, scene(), centre->transform().parent()) : nullptr;
            tile = copy ? copy->GetComponent<SkillSetPanelItemContent>() : nullptr;
            if (!tile) {
                engine::Log::Error("SkillSetPanelItem: the tile template \"{}\" has no SkillSetPanelItemContent",
                                   contentTemplate);
                if (copy) scene().Destroy(*copy);
                // Leaves the item uninitialised, with the tiles made so far still in place.
                return;
            }
        }
        _allContents[static_cast<std::size_t>(i)].Reset(tile);
        tile->Rect().SetAnchoredPosition(RestPosition(i));
        tile->Initialize();
    }
    _isInitialized = true;
}

void SkillSetPanelItem::SetSkill(SkillBase* skill, bool withShuffle) {
    // Kept for the start of a roll, where the centre still shows the old skill. ActiveSkill gives
    // the new one from here on, although the roll only reveals it at its end.
    _previousSkill = _activeSkill;
    _activeSkill = skill;
    if (withShuffle) {
        StartTurnAnimation();
        return;
    }
    for (int i = 0; i < TotalContentCount; ++i) {
        if (SkillSetPanelItemContent* tile = Content(i)) {
            // Positions are restored too, because a finished roll leaves each tile one place below
            // its rest.
            tile->Rect().SetAnchoredPosition(RestPosition(i));
            tile->SetSkill(i == CenterContentIndex ? skill : nullptr);
        }
    }
}

SkillBase* SkillSetPanelItem::RandomRollSkill() {
    SkillManager* skills = _skillManager.get();
    if (!skills) return nullptr;
    int tier = static_cast<int>(SkillTier::Common);
    // A draw of 50 or more gives Rare, anything below gives Common.
    if (engine::Random::Range(0.0f, 100.0f) >= 50.0f) ++tier;
    // This overload records the skill as collected, so the tiles of a roll count as handed out
    // until the next mini game is entered.
    return skills->GetRandomSkillWithTier(static_cast<SkillTier>(std::min(tier, static_cast<int>(SkillTier::Legendary))));
}

// Index 0 is the tile above the centre, so whatever is put there is what the coming slide brings
// into view. The copies run from 2 to 0, since the other direction would spread the new skill over
// all tiles. For example, Start gives A, previous, B; a Step makes it C, A, previous; Stop then
// gives active, C, A and slides the active skill into the centre.
void SkillSetPanelItem::FillShuffleSkills(TurnAnimationStage stage) {
    switch (stage) {
        case TurnAnimationStage::Start:
            _shuffleSkills[2] = RandomRollSkill();
            _shuffleSkills[1] = _previousSkill;
            _shuffleSkills[0] = RandomRollSkill();
            break;
        case TurnAnimationStage::Step:
            _shuffleSkills[2] = _shuffleSkills[1];
            _shuffleSkills[1] = _shuffleSkills[0];
            _shuffleSkills[0] = RandomRollSkill();
            break;
        case TurnAnimationStage::Stop:
            _shuffleSkills[2] = _shuffleSkills[1];
            _shuffleSkills[1] = _shuffleSkills[0];
            _shuffleSkills[0] = _activeSkill;
            break;
    }
}

// Changing skills and positions together hides the jump: the skill that had slid to the centre on
// tile 0 is now on tile 1, which rests there.
void SkillSetPanelItem::ShowShuffleSkills() {
    for (int i = 0; i < TotalContentCount; ++i) {
        if (SkillSetPanelItemContent* tile = Content(i)) {
            tile->SetSkill(_shuffleSkills[static_cast<std::size_t>(i)]);
            tile->Rect().SetAnchoredPosition(RestPosition(i));
        }
    }
}

float SkillSetPanelItem::AppendStep(engine::Sequence& sequence, float at, TurnAnimationStage stage) {
    // Runs when playback reaches the step, not while the sequence is built, so the random skills
    // are drawn during the roll. The stage is captured by value because it differs for each step.
    sequence.InsertCallback(at, [this, stage] {
        if (stage == TurnAnimationStage::Step) AudioManager::PlaySound(SoundID::CardShuffleUI, true);
        FillShuffleSkills(stage);
        ShowShuffleSkills();
    });
    const float duration = stage == TurnAnimationStage::Start  ? StartSlideSeconds
                           : stage == TurnAnimationStage::Step ? StepSlideSeconds
                                                               : StopSlideSeconds;
    // The roll speeds up in the first slide, runs evenly through the Steps and slows down in the
    // last.
    const engine::Ease ease = stage == TurnAnimationStage::Start  ? engine::Ease::InCubic
                              : stage == TurnAnimationStage::Step ? engine::Ease::Linear
                                                                  : engine::Ease::OutCubic;
    for (int i = 0; i < TotalContentCount; ++i) {
        // Each tile slides one place down, together with the others: the top tile reaches the centre.
        sequence.Insert(at, engine::Tweens::Float(0.0f, 1.0f, duration, [this, i](float t) {
                                if (SkillSetPanelItemContent* tile = Content(i)) {
                                    tile->Rect().SetAnchoredPosition(RestPosition(i) +
                                                                     (RestPosition(i + 1) - RestPosition(i)) * t);
                                }
                            }).SetEase(ease));
    }
    // The next step is placed at this time, exactly where these slides end.
    return at + duration;
}

void SkillSetPanelItem::StartTurnAnimation() {
    // Ends a roll still in progress, which would otherwise move the same tiles as the new one.
    _turnSequence.Kill();
    // The upper bound is exclusive, hence the + 1. 7 to 9 Steps make 9 to 11 steps in all and a
    // roll of 1.5 to 1.7 seconds; each item draws its own count, so neighbours can stop at
    // different times.
    const int steps = engine::Random::Range(MinStepCount, MaxStepCount + 1);
    _rollStepCount = steps + 2;
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    float at = AppendStep(sequence, 0.0f, TurnAnimationStage::Start);
    for (int i = 0; i < steps; ++i) at = AppendStep(sequence, at, TurnAnimationStage::Step);
    AppendStep(sequence, at, TurnAnimationStage::Stop);
    // The callbacks use this item, so both the sequence and the delayed sound are linked to its
    // game object.
    sequence.SetLink(gameObject()).OnComplete([this] {
        engine::Tweens::DelayedCall(CompletedSoundDelay, [] { AudioManager::PlaySound(SoundID::CardShuffleCompletedUI, true); })
            .SetLink(gameObject());
    });
    _turnSequence = sequence;
}
