/*
 * Runs one panel of a gate: it sets up the look, lets hits change the number, and applies the
 * operation to a value handed in. LayoutPanel and Initialize both build the type object before the
 * layout and the colours, which read it. Hits enter through IncreaseGateValue, which hands them to
 * the type or to IncreaseNumber, where the reveal count, sign change, limit and label text follow
 * in that order. Operation, OperationNumber and IsHidden are the state these steps share.
 * Initialize must come before the hits, as it sets the reveal count and picks the feedback
 * particle.
 */
#include "gates/MathGateSub.h"

#include "combat/CombatConfigs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"
#include "game/GameplayController.h"
#include "gates/MathGateFillBar.h"
#include "gates/MathGateTypeBase.h"
#include "utilities/GenericUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Seconds of each tint of the limit feedback.
constexpr float LimitTintDuration = 0.15f;
// What the number leaves free of the face's width.
constexpr float NumberMargin = 0.2f;

// Searches from the back and skips labels whose layout is switched off, so the result depends on
// ActivateLayout having run. Null when no label is active.
engine::WorldText* LastActive(const std::vector<engine::Ref<engine::WorldText>>& labels) {
    for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
        if (engine::WorldText* label = it->get(); label && label->gameObject().activeInHierarchy()) return label;
    }
    return nullptr;
}

engine::WorldText* FirstActive(const std::vector<engine::Ref<engine::WorldText>>& labels) {
    for (const auto& ref : labels) {
        if (engine::WorldText* label = ref.get(); label && label->gameObject().activeInHierarchy()) return label;
    }
    return nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

std::string LimitText(float limit) { return "Max " + std::to_string(GenericUtilities::RoundHalfToEven(limit)); }

// A label's colour tween, safe once the label is gone.
engine::Tween TintLabel(engine::WorldText& label, const engine::Color& to) {
    engine::Ref<engine::WorldText> ref(&label);
    return engine::Tweens::To<engine::Color>(
               [ref] { return ref ? ref->color : engine::Color::White(); },
               [ref](engine::Color c) {
                   if (ref) ref->color = c;
               },
               to, LimitTintDuration)
        .SetLink(label.gameObject());
}

}  // namespace

// Defined here because the header only forward-declares MathGateTypeBase, and the unique_ptr needs
// the full type to delete it.
MathGateSub::~MathGateSub() = default;

void MathGateSub::Describe(engine::TypeDescriptor<MathGateSub>& d) {
    d.Field("spriteRenderer", &MathGateSub::spriteRenderer);
    d.Field("titleTexts", &MathGateSub::titleTexts);
    d.Field("operationTexts", &MathGateSub::operationTexts);
    d.Field("limitTexts", &MathGateSub::limitTexts);
    d.Field("iconSpriteRenderers", &MathGateSub::iconSpriteRenderers);
    d.Field("gateObjectsParent", &MathGateSub::gateObjectsParent);
    d.Field("body", &MathGateSub::body);
    d.Field("leftStick", &MathGateSub::leftStick);
    d.Field("rightStick", &MathGateSub::rightStick);
    d.Field("simpleLayout", &MathGateSub::simpleLayout);
    d.Field("titleLayout", &MathGateSub::titleLayout);
    d.Field("onlyTitleLayout", &MathGateSub::onlyTitleLayout);
    d.Field("hiddenLayout", &MathGateSub::hiddenLayout);
    d.Field("hiddenSpriteRenderer", &MathGateSub::hiddenSpriteRenderer);
    d.Field("hiddenBodyMaterial", &MathGateSub::hiddenBodyMaterial);
    d.Field("gateLevelCanvas", &MathGateSub::gateLevelCanvas);
    d.Field("gateLevelProgressBar", &MathGateSub::gateLevelProgressBar);
    d.Field("positiveFeedbackParticle", &MathGateSub::positiveFeedbackParticle);
    d.Field("negativeFeedbackParticle", &MathGateSub::negativeFeedbackParticle);
    d.Field("positiveOperationColor", &MathGateSub::positiveOperationColor);
    d.Field("negativeOperationColor", &MathGateSub::negativeOperationColor);
    d.Field("duration", &MathGateSub::duration).Range(0, 10);
    d.Field("strength", &MathGateSub::strength).Range(0, 10);
    d.Field("vibrato", &MathGateSub::vibrato).Range(0, 1000);
    d.Field("randomness", &MathGateSub::randomness).Range(0, 90);
    d.Field("gateWidth", &MathGateSub::gateWidth).Range(0.1, 100);
    // Stored as a type name; CreateGateType looks it up in the registry and builds the object from
    // it.
    d.Field("GateType", &MathGateSub::GateType).TypeSelector<MathGateTypeBase>();
    d.Field("Operation", &MathGateSub::Operation);
    d.Field("OperationNumber", &MathGateSub::OperationNumber).Range(0, 1e6);
    d.Field("IsHidden", &MathGateSub::IsHidden);
    d.Field("limitFeedbackDuration", &MathGateSub::limitFeedbackDuration).Range(0, 10);
    d.Field("limitFeedbackStrength", &MathGateSub::limitFeedbackStrength).Range(0, 10);
    d.Field("limitFeedbackRandomness", &MathGateSub::limitFeedbackRandomness).Range(0, 180);
    d.Field("limitFeedbackVibrato", &MathGateSub::limitFeedbackVibrato).Range(0, 1000);
    d.Field("limitFeedbackFade", &MathGateSub::limitFeedbackFade);
    d.Field("enableOperationTextTween", &MathGateSub::enableOperationTextTween);
    d.Field("enableMaxLimitTextTween", &MathGateSub::enableMaxLimitTextTween);
}

// ---- Rules ----

std::string MathGateSub::OperationSymbol(MathOperation operation) {
    switch (operation) {
        // The character of code 0, which draws as nothing.
        case MathOperation::None: return {};
        case MathOperation::Add: return "+";
        case MathOperation::Substract: return "-";
        case MathOperation::Multiply: return "\u00D7";
        case MathOperation::Divide: return "\u00F7";
    }
    // The switch has no default, so this is reached by a value outside the enum, such as one cast
    // from a bad integer.
    engine::Log::Error("Invalid MathOperation: {}.", static_cast<std::int32_t>(operation));
    return {};
}

// Rounding affects the text alone: OperationNumber keeps its fraction, so 10.4 reads "+10" while
// ApplyOperation still works with 10.4.
std::string MathGateSub::CreateOperationReadableText(MathOperation operation, float number) {
    return OperationSymbol(operation) + std::to_string(GenericUtilities::RoundHalfToEven(number));
}

std::optional<float> MathGateSub::Calculate(MathOperation operation, float number, float effectFactor,
                                            float inputValue) {
    // With a factor of 0.5, a number of 10 and an input of 100: Add gives 105, Substract 95,
    // Multiply 500, Divide 5 and None 50. The factor scales just the number for the first two, but
    // the whole result for the others.
    switch (operation) {
        case MathOperation::Add: return inputValue + effectFactor * number;
        case MathOperation::Substract: return inputValue - effectFactor * number;
        case MathOperation::Multiply: return effectFactor * (number * inputValue);
        case MathOperation::Divide: {
            // Written as a negated comparison so that a NaN divisor is turned away along with zero
            // and negative ones.
            if (!(number > 0.0f)) return std::nullopt;
            const float result = effectFactor * (inputValue / number);
            // A very small positive divisor can still overflow the quotient to infinity, which is
            // refused as well.
            return std::isfinite(result) ? std::optional<float>(result) : std::nullopt;
        }
        case MathOperation::None: break;
    }
    return effectFactor * inputValue;
}

// The multiplier is a percentage: 150 becomes a factor of 1.5.
float MathGateSub::EffectFactor() const { return _mathGateType ? _mathGateType->EffectMultiplier() * 0.01f : 1.0f; }

float MathGateSub::ApplyOperation(float inputValue) const {
    if (const std::optional<float> result = Calculate(Operation, OperationNumber, EffectFactor(), inputValue)) return *result;
    engine::Log::Warning("gate panel \"{}\" divides by {}: the value stays {}", gameObject().name(), OperationNumber,
                         inputValue);
    return inputValue;
}

float MathGateSub::CurrentMathGateLimit() {
    const std::vector<int>& limits = CombatConfigs::Get().MathGateLimits;
    if (limits.empty()) {
        // Static, so the warning appears once per run and not once for each panel that asks.
        static bool warned = false;
        if (!warned) engine::Log::Warning("MathGateLimits is empty: gate numbers have no limit");
        warned = true;
        // With the largest float as the limit, the comparison and the clamp in SetLimitsIfEnabled
        // leave finite numbers as they are.
        return std::numeric_limits<float>::max();
    }
    // A table that falls past its end never takes a number below zero.
    const int limit = GenericUtilities::GetContinousData(limits, GameplayController::MathGateLimitIndex());
    return static_cast<float>(std::max(limit, 0));
}

engine::Color MathGateSub::GetOperationColor(MathOperation operation, const MathGateTypeBase* type) const {
    const bool positive = IsPositiveOperation(operation);
    // The type's body colour stands in for the positive colour alone. Add and Multiply take it,
    // while the other operations keep negativeOperationColor whatever the type.
    if (const std::optional<engine::Color> bodyColor = type ? type->BodyMaterial() : std::nullopt) {
        return positive ? *bodyColor : negativeOperationColor;
    }
    return positive ? positiveOperationColor : negativeOperationColor;
}

// ---- Building and set-up ----

void MathGateSub::CreateGateType() {
    // Dropped before anything else, so an empty or unknown name leaves the panel without a type
    // and not with the previous one.
    _mathGateType.reset();
    if (GateType.empty()) return;
    engine::TypeRegistry& registry = engine::TypeRegistry::Shared();
    const engine::RegisteredType* type = registry.Find(GateType);
    // All three checks come before Create: the name must exist, be concrete and derive from the
    // gate type base.
    if (!type || type->IsAbstract() || !registry.DerivesFrom(*type, typeid(MathGateTypeBase))) {
        engine::Log::Warning("gate panel \"{}\": \"{}\" names no gate type, so the panel has none",
                             gameObject().name(), GateType);
        return;
    }
    // The type object receives a pointer to this panel, which also owns it.
    _mathGateType = registry.Create<MathGateTypeBase, MathGateSub*>(GateType, this);
}

void MathGateSub::LayoutPanel() {
    // Comes first because the colouring and the layout below ask the type for its colour, title
    // and icon.
    CreateGateType();
    // The cover covers the face, whatever its width.
    for (engine::MeshRenderer* surface : {spriteRenderer.get(), hiddenSpriteRenderer.get()}) {
        if (!surface) continue;
        engine::Transform& t = surface->transform();
        t.SetLocalScale({gateWidth, t.localScale().y, t.localScale().z});
    }
    WriteNumberLabels();
    TryUpdateColoring();
    if (engine::MeshRenderer* frame = body.get()) {
        // The frame mesh has a width of its own, so the scale is a ratio: a mesh 2 wide on a panel
        // 4 wide is scaled by 2. A mesh without width would divide by zero, so gateWidth is then
        // used as the scale.
        const float ownWidth = frame->mesh ? frame->mesh->bounds().size().x : 1.0f;
        engine::Transform& t = frame->transform();
        t.SetLocalScale({ownWidth > 0.0f ? gateWidth / ownWidth : gateWidth, t.localScale().y, t.localScale().z});
    }
    // The sticks stand at the two edges, half a width from the centre: a width of 4 puts them at
    // -2 and 2.
    if (engine::MeshRenderer* stick = leftStick.get()) GenericUtilities::SetLocalPositionX(stick->transform(), -gateWidth * 0.5f);
    if (engine::MeshRenderer* stick = rightStick.get()) GenericUtilities::SetLocalPositionX(stick->transform(), gateWidth * 0.5f);
    if (_mathGateType) ActivateLayout();
}

void MathGateSub::Initialize() {
    // Follows the sign of the operation; IncreaseNumber picks again when the sign flips.
    _activeFeedbackParticle = IsPositiveOperation(Operation) ? positiveFeedbackParticle : negativeFeedbackParticle;
    CreateGateType();
    if (IsHidden) {
        // A hidden panel always takes at least one hit to show itself.
        _initialHitCountForReveal = std::max(CombatConfigs::Get().MathGateRevealToHiddenGateRequiredHitCount, 1);
        _hitCountRemainedToReveal = _initialHitCountForReveal;
        if (engine::MeshRenderer* cover = hiddenSpriteRenderer.get()) {
            // Must be in place before TryUpdateColoring, which tints this material. The dissolve
            // value starts at 1 and falls to 0 as hits land.
            _hiddenMaterial = cover->material ? cover->material->Clone() : engine::Material::Create(engine::Color::White());
            _hiddenMaterial->SetFloat(engine::Material::DissolveValue, 1.0f);
            cover->material = _hiddenMaterial;
        }
    }
    // Has to run before BuildLightFeedback and SetLimitObjects, since both look for labels that
    // are active in the hierarchy.
    if (_mathGateType) ActivateLayout();
    if (MathGateFillBar* bar = gateLevelProgressBar.get()) bar->SetFillAmount(0.0f);
    TryUpdateColoring();
    BuildLightFeedback();
    // A hidden panel leaves this to Reveal, when its number layout is switched on and its labels
    // can be found.
    if (!IsHidden) SetLimitObjects();
}

void MathGateSub::ActivateLayout() {
    const MathGateTypeBase* type = _mathGateType.get();
    const std::string title = type ? type->Title() : std::string();
    const bool hasTitle = !title.empty();
    const bool hide = type && type->HideOperation();
    const bool hasIcon = type && !type->IconSprite().empty();
    if (engine::MeshRenderer* face = spriteRenderer.get()) face->SetEnabled(!IsHidden);
    // At most one of these four layouts is on. A type that hides its operation but has no title
    // shows none of them, and neither does a hidden panel without a title.
    SetActive(simpleLayout, !hasTitle && !hide && !IsHidden);
    SetActive(titleLayout, hasTitle && !hide && !IsHidden);
    SetActive(onlyTitleLayout, hasTitle && hide && !IsHidden);
    SetActive(hiddenLayout, hasTitle && IsHidden);
    if (hasTitle) UpdateTitle(title);
    for (const auto& icon : iconSpriteRenderers) SetActive(icon, hasIcon);
}

void MathGateSub::TryUpdateColoring() {
    const engine::Color faceColor = GetOperationColor(Operation, _mathGateType.get());
    if (engine::MeshRenderer* face = spriteRenderer.get()) {
        // The template gives the face its see-through alpha; the rule gives the colour.
        const float alpha = face->material ? face->material->color.a : 1.0f;
        face->SetColorOverride(faceColor.WithAlpha(alpha));
    }
    if (_hiddenMaterial) _hiddenMaterial->color = faceColor;
    const std::optional<engine::Color> bodyColor = _mathGateType ? _mathGateType->BodyMaterial() : std::nullopt;
    // Without a body colour from the type, the frame and the sticks keep the colours they already
    // have.
    if (!bodyColor) return;
    const engine::Color frameColor = IsHidden ? hiddenBodyMaterial : *bodyColor;
    for (const auto* part : {&body, &leftStick, &rightStick}) {
        if (engine::MeshRenderer* renderer = part->get()) renderer->SetColorOverride(frameColor);
    }
}

void MathGateSub::BuildLightFeedback() {
    // The tween is built with auto-kill off, so it outlives its own end and has to be killed
    // before a new one replaces it.
    _lightFeedbackTweener.Kill();
    _lightFeedbackTweener = {};
    engine::WorldText* label = FirstActive(operationTexts);
    if (!label) return;
    // Strength is set on Y alone, so the number shakes up and down and not sideways.
    _lightFeedbackTweener = engine::Tweens::ShakePosition(label->transform(), duration, glm::vec3(0.0f, strength, 0.0f),
                                                          vibrato, randomness, true)
                                .SetAutoKill(false)
                                .SetLink(gameObject());
    // Held ready here; DoLightFeedback restarts it on demand.
    _lightFeedbackTweener.Pause();
}

void MathGateSub::SetLimitObjects() {
    _isMathGateLimitEnable = CombatConfigs::Get().EnableMathGateLimit;
    // With the limit off, or on an inactive panel, the limit labels are hidden and the current
    // label references are left untouched.
    if (!_isMathGateLimitEnable || !gameObject().activeInHierarchy()) {
        for (const auto& label : limitTexts) {
            if (label) label->gameObject().SetActive(false);
        }
        return;
    }
    _currentOperationText.Reset(LastActive(operationTexts));
    // Looked up before the next line hides it, because LastActive skips inactive labels.
    _currentLimitText.Reset(LastActive(limitTexts));
    if (engine::WorldText* label = _currentLimitText.get()) label->gameObject().SetActive(false);
    _maxValue = CurrentMathGateLimit();
    SetLimitsIfEnabled();
    // Written again because the step above may have lowered the number to the limit.
    WriteNumberLabels();
}

void MathGateSub::SetLimitsIfEnabled() {
    if (!_isMathGateLimitEnable) return;
    const bool subtraction = Operation == MathOperation::Substract;
    // The comparison is strict, so reaching the limit exactly plays nothing. With a limit of 20, a
    // hit of 3 on 19 gives 22: "Max 20" appears, the feedback plays and the number is cut back to
    // 20. Each further hit goes over again and replays the feedback.
    if (OperationNumber > _maxValue && !subtraction) {
        if (engine::WorldText* label = _currentLimitText.get()) {
            label->text = LimitText(_maxValue);
            label->gameObject().SetActive(true);
        }
        _isMaxValueReached = true;
        PlayLimitFeedback();
    }
    // A subtraction is cut to the limit just when the minimum limit is enabled, and without label
    // or feedback. The other operations are always cut.
    if (CombatConfigs::Get().EnableMathGateMinimumLimit || !subtraction) OperationNumber = std::min(OperationNumber, _maxValue);
}

void MathGateSub::PlayLimitFeedback() {
    // Finishes a show that is still running, so two shakes and two sets of tints do not work on
    // the same objects at once.
    _limitReachedFeedbackSequence.Complete(false);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    bool empty = true;
    // The first tween is appended and the later ones joined to it, so they start together
    // whichever of the optional parts are present.
    auto together = [&](const engine::Tween& tween) {
        if (empty) {
            sequence.Append(tween);
        } else {
            sequence.Join(tween);
        }
        empty = false;
    };
    if (engine::GameObject* parent = gateObjectsParent.get()) {
        together(engine::Tweens::ShakeScale(parent->transform(), limitFeedbackDuration, limitFeedbackStrength,
                                            limitFeedbackVibrato, limitFeedbackRandomness, limitFeedbackFade));
    }
    const std::optional<engine::Color> bodyColor = _mathGateType ? _mathGateType->BodyMaterial() : std::nullopt;
    // The tint is the type's body colour, or the positive colour when the type gives none.
    const engine::Color tint = bodyColor.value_or(positiveOperationColor);
    engine::WorldText* limitLabel = enableMaxLimitTextTween ? _currentLimitText.get() : nullptr;
    engine::WorldText* numberLabel = enableOperationTextTween ? _currentOperationText.get() : nullptr;
    if (limitLabel) together(TintLabel(*limitLabel, tint));
    if (numberLabel) together(TintLabel(*numberLabel, tint));
    // The way back to white is a second stage: its first tint is appended, the other joined. With
    // the default shake of 0.25 seconds, the tints end at 0.15, the return starts at 0.25 and is
    // over at 0.40.
    bool back = false;
    for (engine::WorldText* label : {limitLabel, numberLabel}) {
        if (!label) continue;
        if (back) {
            sequence.Join(TintLabel(*label, engine::Color::White()));
        } else {
            sequence.Append(TintLabel(*label, engine::Color::White()));
        }
        back = true;
    }
    sequence.SetLink(gameObject());
    _limitReachedFeedbackSequence = sequence;
}

bool MathGateSub::IsLimitFeedbackPlaying() const {
    return _limitReachedFeedbackSequence.IsActive() && _limitReachedFeedbackSequence.IsPlaying();
}

void MathGateSub::WriteNumberLabels() {
    const std::string text = CreateOperationReadableText(Operation, OperationNumber);
    // The number fills the face at most, less a margin: a long one on a narrow panel shrinks.
    const float room = std::max(gateWidth - NumberMargin, NumberMargin);
    for (const auto& ref : operationTexts) {
        engine::WorldText* label = ref.get();
        if (!label) continue;
        label->text = text;
        // The text is set first because the width is measured from it. On a panel 4 wide the room
        // is 3.8, so a text measuring 7.6 at the normal scale of 0.1 is drawn at 0.05. The scale
        // is worked out afresh each time, so a shorter text grows back to normal.
        const float width = label->Layout().size.x * label->LayoutScale() * TextAreaScale;
        label->transform().SetLocalScale(glm::vec3(width > room ? TextAreaScale * room / width : TextAreaScale));
    }
}

// ---- Play ----

void MathGateSub::IncreaseGateValue(float inputValue) {
    // A type with its own value takes the whole hit: the reveal count, the sign change and the
    // limit in IncreaseNumber are not run from here.
    if (_mathGateType && _mathGateType->HasCustomGateValue()) {
        _mathGateType->CustomGateValueIncrease(inputValue);
        return;
    }
    IncreaseNumber(inputValue);
}

void MathGateSub::IncreaseNumber(float inputValue) {
    // Returns before the reveal count as well, so such hits do not wear down the cover of a hidden
    // panel.
    if (Operation == MathOperation::Multiply || Operation == MathOperation::Divide) {
        // Once per panel: every bullet of a volley would say it again.
        if (!_unsupportedShotLogged) {
            engine::Log::Error("Can't support {} operation right now",
                               Operation == MathOperation::Multiply ? "Multiply" : "Divide");
        }
        _unsupportedShotLogged = true;
        return;
    }
    // Hits on the cover count by number, not by damage. With 3 required, the dissolve value goes
    // to 2/3, 1/3 and 0; the first two hits stop here, and the third reveals the panel and then
    // also changes the number.
    if (IsHidden && _hitCountRemainedToReveal > 0) {
        --_hitCountRemainedToReveal;
        if (_hiddenMaterial) {
            const float left = static_cast<float>(_hitCountRemainedToReveal) / static_cast<float>(_initialHitCountForReveal);
            _hiddenMaterial->SetFloat(engine::Material::DissolveValue, std::clamp(left, 0.0f, 1.0f));
        }
        if (_hitCountRemainedToReveal > 0) return;
        Reveal();
    }
    // The number is held as a size without sign, so a hit of 2 turns "-5" into "-3".
    const float next = Operation == MathOperation::Add ? OperationNumber + inputValue : OperationNumber - inputValue;
    // Crossing zero swaps the operation and keeps the remainder: a hit of 4 on "-3" gives -1,
    // which becomes "+1". This also keeps the number from going negative. Landing exactly on zero
    // keeps the operation.
    if (next < 0.0f) {
        Operation = Operation == MathOperation::Add ? MathOperation::Substract : MathOperation::Add;
        _activeFeedbackParticle = IsPositiveOperation(Operation) ? positiveFeedbackParticle : negativeFeedbackParticle;
        OperationNumber = -next;
    } else {
        OperationNumber = next;
    }
    // The limit is applied after the sign change, since it treats subtractions differently, and
    // before the labels are written, so they show the limited number.
    SetLimitsIfEnabled();
    WriteNumberLabels();
    // The face alone is recoloured, as the frame's colour does not depend on the operation.
    if (engine::MeshRenderer* face = spriteRenderer.get()) {
        const float alpha = face->material ? face->material->color.a : 1.0f;
        face->SetColorOverride(GetOperationColor(Operation, _mathGateType.get()).WithAlpha(alpha));
    }
}

void MathGateSub::Reveal() {
    // Cleared first, because the layout and the colours below read it. The layout then has to
    // precede the limit and the light shake, which search for active labels.
    IsHidden = false;
    ActivateLayout();
    SetLimitObjects();
    TryUpdateColoring();
    BuildLightFeedback();
}

void MathGateSub::UpdateLimit() {
    _maxValue = CurrentMathGateLimit();
    // While the panel is hidden the limit label has not been picked yet; Reveal reads the limit
    // again through SetLimitObjects.
    if (IsHidden || !CombatConfigs::Get().EnableMathGateLimit) return;
    if (engine::WorldText* label = _currentLimitText.get()) label->text = LimitText(_maxValue);
}

void MathGateSub::UpdateTitle(const std::string& title) {
    for (const auto& label : titleTexts) {
        if (label) label->text = title;
    }
}

void MathGateSub::DoFeedback() {
    if (engine::ParticleSystem* particle = _activeFeedbackParticle.get()) particle->Play();
    // The renderer is disabled and not its object, and the body and sticks are not touched here.
    if (engine::MeshRenderer* face = spriteRenderer.get()) face->SetEnabled(false);
    SetActive(simpleLayout, false);
    SetActive(titleLayout, false);
    SetActive(onlyTitleLayout, false);
}

void MathGateSub::DoLightFeedback() {
    // Hits may come faster than the shake lasts. Completing the running one first ends it properly
    // before the next begins.
    if (_lightFeedbackTweener.IsActive() && _lightFeedbackTweener.IsPlaying()) _lightFeedbackTweener.Complete();
    _lightFeedbackTweener.Restart();
}

void MathGateSub::HideGateWithAnimation() {
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    bool first = true;
    for (const auto& ref : operationTexts) {
        engine::WorldText* label = ref.get();
        if (!label) continue;
        engine::Tween shrink = engine::Tweens::Scale(label->transform(), 0.0f, 0.1f);
        // All labels shrink together in 0.1 seconds; the face's move is appended and so waits for
        // them.
        if (first) {
            sequence.Append(shrink);
        } else {
            sequence.Join(shrink);
        }
        first = false;
    }
    if (engine::MeshRenderer* face = spriteRenderer.get()) {
        // The target is minus the face's own Y scale, so a taller face sinks further: a scale of 3
        // gives -3.
        sequence.Append(engine::Tweens::LocalMoveAxis(face->transform(), engine::Tweens::Axis::Y,
                                                      -face->transform().localScale().y, 0.1f));
    }
    sequence.SetLink(gameObject());
}

// Names the panel's own transform alone; the shakes and sequences built above are tied to the game
// object through SetLink.
void MathGateSub::OnDestroy() { engine::Tweens::Kill(transform()); }
