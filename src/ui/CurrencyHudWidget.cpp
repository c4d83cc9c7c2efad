/*
 * Counts a shown amount toward a target and pops the icon as money comes in. An animated addition
 * splits its amount among pooled coins, and the target then rises coin by coin as they report
 * their arrival. Update moves the coins first, then the icon, then the number, so a coin that
 * arrives is already counted in the same frame.
 */
#include "ui/CurrencyHudWidget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "utilities/GenericUtilities.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The size a new coin image has before particleScale.
constexpr glm::vec2 CoinImageSize{64.0f, 64.0f};

}  // namespace

void CurrencyHudWidget::Describe(engine::TypeDescriptor<CurrencyHudWidget>& d) {
    d.Field("currencyIconImage", &CurrencyHudWidget::currencyIconImage);
    d.Field("currencyAmountText", &CurrencyHudWidget::currencyAmountText);
    d.Field("particleContainer", &CurrencyHudWidget::particleContainer);
    d.Field("groupParticleCount", &CurrencyHudWidget::groupParticleCount).Range(0, 1000);
    d.Field("particleScale", &CurrencyHudWidget::particleScale);
    d.Field("maxParticleCurrencyAmount", &CurrencyHudWidget::maxParticleCurrencyAmount);
    d.Field("particleBurstStartSpeed", &CurrencyHudWidget::particleBurstStartSpeed);
    d.Field("particleBurstBrakeLerp", &CurrencyHudWidget::particleBurstBrakeLerp);
    d.Field("particleBurstDuration", &CurrencyHudWidget::particleBurstDuration);
    d.Field("particleMoveAcceleration", &CurrencyHudWidget::particleMoveAcceleration);
    d.Field("maxParticleSpeed", &CurrencyHudWidget::maxParticleSpeed);
    d.Field("iconPopSpeed", &CurrencyHudWidget::iconPopSpeed);
    d.Field("iconPopScale", &CurrencyHudWidget::iconPopScale);
    d.Field("textIncreaseDuration", &CurrencyHudWidget::textIncreaseDuration);
}

// Shown amount and target become equal, so UpdateCounting has nothing left to do and no finish
// event follows. A coin still in flight would add its share on top of the new amount, hence the
// stop.
void CurrencyHudWidget::SetCurrencyAmount(float currencyAmount) {
    StopAllParticles();
    _currencyAmountTextTarget = currencyAmount;
    _currencyAmount = currencyAmount;
    RefreshText();
}

void CurrencyHudWidget::AddCurrencyLightMode(float addAmount) {
    _currencyIconAnimationFactor = 1.0f;
    RaiseTargetBy(addAmount);
}

// The rate is worked out anew from what is still missing, so each addition restarts the full
// duration. With 0 shown, a target of 100 and 0.5 s it is 200 per second; if 50 more come in when
// 60 is shown, it becomes (150 - 60) / 0.5 = 180.
void CurrencyHudWidget::RaiseTargetBy(float amount) {
    _currencyAmountTextTarget += amount;
    const float duration = textIncreaseDuration > 0.0f ? textIncreaseDuration : std::numeric_limits<float>::min();
    _currencyAmountTextIncrease = std::ceil((_currencyAmountTextTarget - _currencyAmount) / duration);
}

void CurrencyHudWidget::AddCurrencyWithAnimation(float addAmount, glm::vec2 popScreenPosition, float extraScale,
                                                 int exactParticleCount) {
    engine::CanvasGroup* container = particleContainer.get();
    if (!container) {
        AddCurrencyLightMode(addAmount);
        return;
    }
    glm::vec2 start(0.0f);
    if (auto local = engine::RectTransform::Of(container->gameObject()).ScreenPointToLocalPoint(popScreenPosition)) {
        start = *local;
    } else {
        engine::Log::Error("Currency Hud Widget, ScreenPointToLocalPointInRectangle failed for position ({}, {})",
                           popScreenPosition.x, popScreenPosition.y);
    }

    int count = groupParticleCount;
    // An amount of 25 with a maximum of 100 and a group of 10 gives 2.5, rounded up to 3 coins. A
    // maximum of 0 or less turns the scaling off and sends the full group.
    if (maxParticleCurrencyAmount > 0) {
        const float share = std::clamp(addAmount / static_cast<float>(maxParticleCurrencyAmount), 0.0f, 1.0f);
        count = static_cast<int>(std::ceil(share * static_cast<float>(groupParticleCount) -
                                           std::numeric_limits<float>::denorm_min()));
    }
    if (exactParticleCount != 0) count = exactParticleCount;
    if (count <= 0) return;

    // These pointers stay valid while CreateParticle grows the pool, since the vector holds each
    // coin by unique_ptr and only moves the owners.
    std::vector<CurrencyHudParticle*> idle;
    for (const auto& particle : _currencyAddAnimationParticlePool) {
        if (!particle->IsActive()) idle.push_back(particle.get());
    }
    while (static_cast<int>(idle.size()) < count) idle.push_back(&CreateParticle());

    const CurrencyHudParticle::Motion motion{particleBurstBrakeLerp, particleBurstDuration, particleMoveAcceleration,
                                             maxParticleSpeed};
    const float now = static_cast<float>(engine::Time::time());
    int carriedSoFar = 0;
    // Each share is the difference of two running totals rounded up, so rounding errors do not
    // pile up: 25 over 3 coins gives totals of 9, 17 and 25 and shares of 9, 8 and 8. The last
    // total is addAmount itself, rounded up.
    for (int i = 0; i < count; ++i) {
        // Multiplied before dividing: 3 / 10 × 100 in floats is a hair above 30 and would give 31.
        const int upToThis = static_cast<int>(std::ceil(static_cast<double>(i + 1) * addAmount / count));
        CurrencyHudParticle& coin = *idle[static_cast<std::size_t>(i)];
        glm::vec2 direction = engine::Random::InsideUnitCircle();
        // Normalizing gives the coins of a burst one common start speed. A zero vector would turn
        // into NaN, so it is replaced by +y.
        direction = glm::length(direction) > 0.0f ? glm::normalize(direction) : glm::vec2(0.0f, 1.0f);
        coin.Activate(upToThis - carriedSoFar, start, coin.OriginalImageSize() * extraScale,
                      direction * particleBurstStartSpeed, motion, now);
        carriedSoFar = upToThis;
    }
}

// Needs a non-null particleContainer, which AddCurrencyWithAnimation has checked. The size must be
// set before the CurrencyHudParticle is built, as that takes it for the base size; a later change
// of particleScale does not reach coins already pooled.
CurrencyHudParticle& CurrencyHudWidget::CreateParticle() {
    engine::GameObject& coinObject =
        scene().CreateGameObject("CurrencyParticle", &particleContainer->transform());
    engine::RectTransform& rect = engine::RectTransform::Of(coinObject);
    rect.SetSizeDelta(CoinImageSize * particleScale);
    auto& image = coinObject.AddComponent<engine::Image>();
    image.SetSprite(&engine::SpriteAtlas::Instance().Get(engine::BuiltinSprite::Currency));
    image.SetRaycastTarget(false);
    coinObject.SetActive(false);
    auto& particle = *_currencyAddAnimationParticlePool.emplace_back(std::make_unique<CurrencyHudParticle>(image));
    particle.OnMovementFinished.Subscribe(*this, [this](int carried) { OnParticleArrived(carried); });
    return particle;
}

void CurrencyHudWidget::StopAllParticles() {
    for (const auto& particle : _currencyAddAnimationParticlePool) {
        if (particle->IsActive()) particle->Deactivate();
    }
}

void CurrencyHudWidget::OnParticleArrived(int carriedCurrency) {
    _currencyIconAnimationFactor = 1.0f;
    RaiseTargetBy(static_cast<float>(carriedCurrency));
    OnCurrencyParticleMovementFinished.Raise();
}

void CurrencyHudWidget::RefreshText() {
    if (engine::Text* label = currencyAmountText.get()) {
        label->SetText(GenericUtilities::KiloFormatNumber(static_cast<int>(std::floor(_currencyAmount))));
    }
}

// The factor falls from 1 to 0 and blends the scale from iconPopScale to 1: with 1.3, a factor of
// 0.5 gives 1.15. At a speed of 4 the pop lasts a quarter of a second; an arrival during it starts
// it over.
void CurrencyHudWidget::UpdateIconPop(float deltaTime) {
    if (GenericUtilities::Approximately(_currencyIconAnimationFactor, 0.0f)) return;
    engine::Image* icon = currencyIconImage.get();
    const float factor = std::clamp(_currencyIconAnimationFactor, 0.0f, 1.0f);
    if (icon) icon->transform().SetLocalScale(glm::vec3(1.0f + (iconPopScale - 1.0f) * factor));
    _currencyIconAnimationFactor -= iconPopSpeed * deltaTime;
    if (_currencyIconAnimationFactor <= 0.0f) {
        _currencyIconAnimationFactor = 0.0f;
        if (icon) icon->transform().SetLocalScale(glm::vec3(1.0f));
    }
}

// Stopping exactly on the target is what makes the equality tests work and the finish event come
// once per catch-up. One group of coins can raise it several times if the number catches up
// between two arrivals.
void CurrencyHudWidget::UpdateCounting(float deltaTime) {
    if (_currencyAmount == _currencyAmountTextTarget) return;
    const float step = _currencyAmountTextIncrease * deltaTime;
    if (_currencyAmount < _currencyAmountTextTarget) {
        _currencyAmount = std::min(_currencyAmount + std::abs(step), _currencyAmountTextTarget);
    } else {
        _currencyAmount = std::max(_currencyAmount - std::abs(step), _currencyAmountTextTarget);
    }
    RefreshText();
    if (_currencyAmount == _currencyAmountTextTarget) OnCurrencyAddAnimationFinished.Raise();
}

void CurrencyHudWidget::Update() {
    const float now = static_cast<float>(engine::Time::time());
    const float deltaTime = engine::Time::deltaTime();
    // Goes by index and reads the size each time, because a listener to an arrival may add
    // currency and grow the pool during this loop, which would invalidate iterators.
    for (std::size_t i = 0; i < _currencyAddAnimationParticlePool.size(); ++i) {
        _currencyAddAnimationParticlePool[i]->Update(now, deltaTime);
    }
    UpdateIconPop(deltaTime);
    UpdateCounting(deltaTime);
}

void CurrencyHudWidget::OnDisable() { StopAllParticles(); }
