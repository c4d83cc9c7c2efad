#pragma once
// One panel of a math gate: an operation and a number (+10, -5, ×2, ÷2) and a type (Power, Rate,
// Range, Shuffle or generic) that says which gun stat passing it changes. Bullets improve the
// number (an addition grows, a subtraction shrinks towards zero and turns into an addition) up
// to the gate limit; multiplications and divisions ignore them. A hidden panel shows a cover
// until it has taken MathGateRevealToHiddenGateRequiredHitCount hits.
//
// The template authors the look: the face, the body and its two sticks, the four layouts
// (simple: a number; title: the type's title over a number; only title: the shuffle panel's
// title, icon and level bar; hidden: the title over the cover) and the labels in each of them.
//
// The effect factor of the arithmetic is the type's EffectMultiplier percent, 1 without a type;
// it scales the whole product for multiplications and divisions:
//   Add x + e·N   Substract x − e·N   Multiply e·(N·x)   Divide e·(x / N)   None e·x
// A division by zero (or by less) would leave nothing sound to hand on: such a panel passes the
// value through unchanged.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumDescriptor.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MathGateFillBar;
class MathGateTypeBase;

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;
class WorldText;
}  // namespace engine

class MathGateSub : public engine::Component {
public:
    enum class MathOperation : std::int32_t { None = 0, Add = 1, Substract = 2, Multiply = 3, Divide = 4 };
    friend void DescribeEnum(engine::EnumDescriptor<MathOperation>& d) {
        d.Value("None", MathOperation::None)
            .Value("Add", MathOperation::Add)
            .Value("Substract", MathOperation::Substract)
            .Value("Multiply", MathOperation::Multiply)
            .Value("Divide", MathOperation::Divide);
    }
    // Kept with the authored data; nothing consults it.
    enum class GateTypes : std::int32_t { None = 0, Generic = 1 };

    // The scale of the number labels.
    static constexpr float TextAreaScale = 0.1f;

    // ---- Authored look ----
    engine::Ref<engine::MeshRenderer> spriteRenderer;  // the face
    std::vector<engine::Ref<engine::WorldText>> titleTexts;
    std::vector<engine::Ref<engine::WorldText>> operationTexts;
    std::vector<engine::Ref<engine::WorldText>> limitTexts;
    // Shown when the type has an icon; the template draws the icon itself.
    std::vector<engine::Ref<engine::GameObject>> iconSpriteRenderers;
    engine::Ref<engine::GameObject> gateObjectsParent;  // shaken at the limit
    engine::Ref<engine::MeshRenderer> body;
    engine::Ref<engine::MeshRenderer> leftStick;
    engine::Ref<engine::MeshRenderer> rightStick;
    engine::Ref<engine::GameObject> simpleLayout;
    engine::Ref<engine::GameObject> titleLayout;
    engine::Ref<engine::GameObject> onlyTitleLayout;
    engine::Ref<engine::GameObject> hiddenLayout;
    engine::Ref<engine::MeshRenderer> hiddenSpriteRenderer;  // the cover of a hidden panel
    engine::Color hiddenBodyMaterial{0.35f, 0.35f, 0.4f, 1.0f};
    engine::Ref<engine::GameObject> gateLevelCanvas;  // the shuffle level bar's root
    engine::Ref<MathGateFillBar> gateLevelProgressBar;
    engine::Ref<engine::ParticleSystem> positiveFeedbackParticle;
    engine::Ref<engine::ParticleSystem> negativeFeedbackParticle;
    engine::Color positiveOperationColor{0.3f, 0.75f, 0.95f, 1.0f};
    engine::Color negativeOperationColor{0.4f, 0.2f, 0.22f, 1.0f};
    // The light shake of the number on every bullet hit.
    float duration = 0.2f;
    float strength = 0.15f;
    int vibrato = 10;
    float randomness = 0.0f;
    float gateWidth = 4.0f;

    // ---- The panel's rule (the gate copies its data here) ----
    std::string GateType;
    MathOperation Operation = MathOperation::Add;
    float OperationNumber = 1.0f;
    bool IsHidden = false;

    // ---- The limit shake ----
    float limitFeedbackDuration = 0.25f;
    float limitFeedbackStrength = 0.025f;
    float limitFeedbackRandomness = 60.0f;
    int limitFeedbackVibrato = 150;
    bool limitFeedbackFade = true;
    bool enableOperationTextTween = true;
    bool enableMaxLimitTextTween = true;

    ~MathGateSub() override;

    // Set-up when the level starts: the type, the layout, the colours, the light shake and
    // the limit.
    virtual void Initialize();
    // The operation applied to `inputValue` (a stat's final percent).
    float ApplyOperation(float inputValue) const;
    // The arithmetic itself, for any operation and number: what ApplyOperation does with the
    // panel's own. Null when there is nothing sound to give (a division by zero or less).
    static std::optional<float> Calculate(MathOperation operation, float number, float effectFactor, float inputValue);
    // The type's EffectMultiplier as a factor; 1 without a type.
    float EffectFactor() const;
    // A bullet's damage `inputValue` (taken as its size) improves the number.
    virtual void IncreaseGateValue(float inputValue);
    // The limit in force now; its label follows (the number is limited again at its next hit).
    void UpdateLimit();
    void UpdateTitle(const std::string& title);
    // Passed: the pass effect plays, the face and the number go.
    virtual void DoFeedback();
    void DoLightFeedback();
    engine::Color GetOperationColor(MathOperation operation, const MathGateTypeBase* type) const;
    // "+10", "×2": the symbol and the number to the nearest integer, halves to even.
    static std::string CreateOperationReadableText(MathOperation operation, float number);
    // "+", "-", "×", "÷"; an operation outside the table logs "Invalid MathOperation: {0}." and
    // gives the character of code 0 as None does.
    static std::string OperationSymbol(MathOperation operation);
    static bool IsPositiveOperation(MathOperation operation) {
        return operation == MathOperation::Add || operation == MathOperation::Multiply;
    }
    // The number labels shrink away, then the face sinks. Nothing in the game calls it.
    void HideGateWithAnimation();

    // Build time (the level's refresh): the type, the face and body sized to gateWidth, the
    // labels written, the colours and the layout.
    void LayoutPanel();

    MathGateTypeBase* mathGateType() const { return _mathGateType.get(); }
    int InitialHitCountForReveal() const { return _initialHitCountForReveal; }
    int HitCountRemainedToReveal() const { return _hitCountRemainedToReveal; }
    bool IsMathGateLimitEnable() const { return _isMathGateLimitEnable; }
    float MaxValue() const { return _maxValue; }
    bool IsMaxValueReached() const { return _isMaxValueReached; }
    engine::WorldText* CurrentLimitText() const { return _currentLimitText.get(); }
    engine::WorldText* CurrentOperationText() const { return _currentOperationText.get(); }
    bool IsLimitFeedbackPlaying() const;

    // The limit of the saved limit step: MathGateLimits at "MathGateLimitIndex", continued past
    // its end by its last step. An empty table is no limit at all (logged).
    static float CurrentMathGateLimit();

    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<MathGateSub>& d);

private:
    // A hit on the number itself, once no custom value takes it.
    void IncreaseNumber(float inputValue);
    void CreateGateType();
    void ActivateLayout();
    void TryUpdateColoring();
    void SetLimitObjects();
    void SetLimitsIfEnabled();
    void PlayLimitFeedback();
    void BuildLightFeedback();
    void WriteNumberLabels();
    void Reveal();

    std::unique_ptr<MathGateTypeBase> _mathGateType;
    engine::Ref<engine::ParticleSystem> _activeFeedbackParticle;
    engine::Tween _lightFeedbackTweener;
    engine::Ref<engine::WorldText> _currentLimitText;
    engine::Ref<engine::WorldText> _currentOperationText;
    int _initialHitCountForReveal = -1;
    int _hitCountRemainedToReveal = -1;
    bool _isMathGateLimitEnable = false;
    float _maxValue = 0.0f;
    bool _isMaxValueReached = false;
    engine::Sequence _limitReachedFeedbackSequence;
    // The cover's own material, so its dissolve shows on this panel only.
    std::shared_ptr<engine::Material> _hiddenMaterial;
    bool _unsupportedShotLogged = false;
};
