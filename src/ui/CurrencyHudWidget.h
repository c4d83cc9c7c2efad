#pragma once
// The currency counter of the heads-up display: the coin icon and the amount beside it. Money
// earned counts up over textIncreaseDuration, either at once (light mode) or carried there by
// flying coins that burst from a screen point and each add their share when they reach the
// icon, which pops as they arrive. A full group of groupParticleCount coins is sent for
// maxParticleCurrencyAmount or more; smaller amounts send proportionally fewer.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "ui/CurrencyHudParticle.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class CurrencyHudWidget : public engine::Component {
public:
    // Authored with the counter (content/ui/CurrencyHud.json).
    engine::Ref<engine::Image> currencyIconImage;
    engine::Ref<engine::Text> currencyAmountText;
    // Holds the coins; its local origin is the counter icon.
    engine::Ref<engine::CanvasGroup> particleContainer;
    int groupParticleCount = 10;
    float particleScale = 1.0f;
    int maxParticleCurrencyAmount = 100;
    float particleBurstStartSpeed = 900.0f;
    float particleBurstBrakeLerp = 6.0f;
    float particleBurstDuration = 0.35f;
    float particleMoveAcceleration = 6000.0f;
    float maxParticleSpeed = 4000.0f;
    float iconPopSpeed = 4.0f;
    float iconPopScale = 1.3f;
    float textIncreaseDuration = 0.5f;

    // Shows the amount at once; coins in flight are stopped and their shares dropped.
    void SetCurrencyAmount(float currencyAmount);
    void AddCurrencyLightMode(float addAmount);
    // Coins burst from the screen point, `extraScale` times their usual size; a non-zero
    // exactParticleCount sends that many instead of the amount's share of a group.
    void AddCurrencyWithAnimation(float addAmount, glm::vec2 popScreenPosition, float extraScale = 1.0f,
                                  int exactParticleCount = 0);

    float ShownAmount() const { return _currencyAmount; }
    float TargetAmount() const { return _currencyAmountTextTarget; }
    const std::vector<std::unique_ptr<CurrencyHudParticle>>& Particles() const {
        return _currencyAddAnimationParticlePool;
    }

    // A coin reached the icon.
    engine::Event<> OnCurrencyParticleMovementFinished;
    // The shown amount reached the target.
    engine::Event<> OnCurrencyAddAnimationFinished;

    void Update() override;
    void OnDisable() override;

    static void Describe(engine::TypeDescriptor<CurrencyHudWidget>& d);

private:
    CurrencyHudParticle& CreateParticle();
    void StopAllParticles();
    void OnParticleArrived(int carriedCurrency);
    void RaiseTargetBy(float amount);
    void RefreshText();
    void UpdateIconPop(float deltaTime);
    void UpdateCounting(float deltaTime);

    float _currencyAmount = 0.0f;
    std::vector<std::unique_ptr<CurrencyHudParticle>> _currencyAddAnimationParticlePool;
    float _currencyIconAnimationFactor = 0.0f;
    float _currencyAmountTextTarget = 0.0f;
    float _currencyAmountTextIncrease = 0.0f;
};
