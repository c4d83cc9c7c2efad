/*
 * Offers the level's earnings again, multiplied by a moving pointer, in return for a rewarded
 * advertisement. OnStartStage draws the base amount once, and each multiplier change then updates
 * the price on the button. A press freezes the pointer and sends a numbered request, which ends in
 * payment, a renewed offer or a timeout. Showing and request numbers let late answers and old
 * timers be told from current ones, while the paid flag limits a showing to one payment. Payment
 * and refusal both end in RequestStageFinish.
 */
#include "ending/BonusMoneyFinishPanelStage.h"

#include "combat/CombatConfigs.h"
#include "economy/IncomeData.h"
#include "economy/PlayerWallet.h"
#include "ending/NoThanksButton.h"
#include "ending/RewardedButton.h"
#include "ending/RewardedMoneyMultiplierWidget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "marketing/MarketingManager.h"
#include "utilities/GenericUtilities.h"

using VantorGames::Marketing::MarketingManager;
using VantorGames::Marketing::Ads::RewardedAdCategory;
using VantorGames::Marketing::Ads::RewardedAdSource;

void BonusMoneyFinishPanelStage::Describe(engine::TypeDescriptor<BonusMoneyFinishPanelStage>& d) {
    d.Base<FinishPanelStageBase>();
    d.Field("moneyMultiplierWidget", &BonusMoneyFinishPanelStage::moneyMultiplierWidget);
    d.Field("rewardedButton", &BonusMoneyFinishPanelStage::rewardedButton);
    d.Field("noThanksButton", &BonusMoneyFinishPanelStage::noThanksButton);
}

// For example, 50 earned gives 55 at +10 percent and 45 at -10 percent.
int BonusMoneyFinishPanelStage::BaseMoneyFor(float earned, float randomPercent) {
    return GenericUtilities::RoundHalfToEven(static_cast<double>(earned) * (1.0 + randomPercent / 100.0));
}

// The product is taken in double, so a tie such as 1.5 × 57 = 85.5 is met exactly and goes to the
// even 86.
int BonusMoneyFinishPanelStage::RewardedMoneyFor(float multiplier, int baseMoneyReward) {
    return GenericUtilities::RoundHalfToEven(static_cast<double>(multiplier) * baseMoneyReward);
}

void BonusMoneyFinishPanelStage::OnInitialize() {
    _rootCanvas.Reset(gameObject().GetComponentInParent<engine::Canvas>());
    const GameConfigs& configs = CombatConfigs::Get();
    if (RewardedMoneyMultiplierWidget* widget = moneyMultiplierWidget.get()) {
        widget->pointerRotateDuration = configs.FinishBonusMoneyPointerRotateDuration;
        widget->multiplierValues = configs.FinishBonusMoneyBarMultipliers;
        widget->Initialize();
        // The pointer rests until OnStartStage releases it, so it does not swing while the stage
        // is waiting for its turn.
        widget->SetPauseState(true);
        widget->OnCurrentMultiplierValueChanged.Subscribe(*this, [this](float) { UpdateRewardedMoney(); });
    }
    if (RewardedButton* rewarded = rewardedButton.get()) {
        rewarded->Initialize();
        if (engine::Button* button = rewarded->Button()) button->onClick.Subscribe(*this, [this] { RewardedButtonClicked(); });
    }
    if (NoThanksButton* noThanks = noThanksButton.get()) {
        if (engine::Button* button = noThanks->Button()) button->onClick.Subscribe(*this, [this] { NoThanksButtonClicked(); });
    }
}

void BonusMoneyFinishPanelStage::OnStartStage(bool /*instant*/, std::function<void()> revealStage) {
    // A new number makes answers and timers from earlier showings fail their comparison. The
    // request counter is not reset, so request numbers do not repeat between showings either.
    ++_showing;
    _pendingRequest = 0;
    _isRewardPaid = false;
    if (RewardedMoneyMultiplierWidget* widget = moneyMultiplierWidget.get()) widget->SetPauseState(false);
    SetButtonsInteractability(true);
    // The base must be drawn first, because the rewarded amount is a multiple of it.
    UpdateBaseMoney();
    UpdateRewardedMoney();
    // Rounding can also lead here: 0.4 earned at 0 percent becomes 0.
    if (_baseMoneyReward <= 0) {
        // Never revealed, so it finishes at once, unseen.
        RequestStageFinish(false);
        return;
    }
    if (revealStage) revealStage();
    if (NoThanksButton* noThanks = noThanksButton.get()) noThanks->PlayFadeIn();
    // Reported after the zero check, so a skipped stage is not counted as an offer shown.
    if (auto* analytics = MarketingManager::Analytics()) analytics->PopupShown(Key);
}

void BonusMoneyFinishPanelStage::UpdateBaseMoney() {
    const ::GameManager* game = GameManager();
    const GameplayController* gameplay = game ? game->gameplayController.get() : nullptr;
    const float earned = gameplay ? gameplay->EarnedSoftCurrencyInLevel() : 0.0f;
    const float p = CombatConfigs::Get().FinishBonusMoneyRewardRandomnessPercent;
    // The percentage is drawn anew on each call: with p at 10, earnings of 50 give a base from 45
    // to 55.
    _baseMoneyReward = BaseMoneyFor(earned, engine::Random::Range(-p, p));
}

void BonusMoneyFinishPanelStage::UpdateRewardedMoney() {
    const RewardedMoneyMultiplierWidget* widget = moneyMultiplierWidget.get();
    // Without the widget the multiplier is 1, so the offer equals the base.
    _rewardedMoneyReward = RewardedMoneyFor(widget ? widget->CurrentMultiplierValue() : 1.0f, _baseMoneyReward);
    if (RewardedButton* rewarded = rewardedButton.get()) {
        rewarded->SetButtonText(GenericUtilities::KiloFormatNumber(_rewardedMoneyReward) + " <sprite=0>");
    }
}

void BonusMoneyFinishPanelStage::SetButtonsInteractability(bool interactable) {
    if (RewardedButton* rewarded = rewardedButton.get()) rewarded->SetActiveState(interactable);
    if (NoThanksButton* noThanks = noThanksButton.get()) noThanks->SetInteractable(interactable);
}

void BonusMoneyFinishPanelStage::RewardedButtonClicked() {
    // One request at a time: a second press while an answer is awaited is ignored.
    if (!IsActive() || _isRewardPaid || _pendingRequest != 0) return;
    if (RewardedMoneyMultiplierWidget* widget = moneyMultiplierWidget.get()) widget->SetPauseState(true);
    SetButtonsInteractability(false);
    const std::uint64_t showing = _showing;
    // Incremented before use, so the first request is 1 and 0 is free to mean that none is
    // pending.
    const std::uint64_t request = ++_lastRequest;
    // Recorded before the advertisement is asked for, so that an answer arriving within the call
    // already finds its request.
    _pendingRequest = request;
    auto* ads = MarketingManager::Ads();
    if (!ads) {
        // With no advertisement service this counts as a refusal, and the offer is open again at
        // once.
        RewardedAnswer(showing, request, false);
        return;
    }
    // Both numbers must still match. If request 1 is refused after 5 seconds and request 2
    // follows, the timer of request 1 fires at 45 seconds, finds 2 pending and leaves it alone.
    engine::Tweens::DelayedCall(RewardedAnswerTimeout, [this, showing, request] {
        if (showing == _showing && request == _pendingRequest) OfferAgain();
    }, true).SetLink(gameObject());
    ads->ShowRewarded(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, Key,
                      [self = engine::Ref<BonusMoneyFinishPanelStage>(this), showing, request](bool rewardEarned) {
                          if (BonusMoneyFinishPanelStage* stage = self.get()) stage->RewardedAnswer(showing, request, rewardEarned);
                      });
}

void BonusMoneyFinishPanelStage::RewardedAnswer(std::uint64_t showing, std::uint64_t request, bool rewardEarned) {
    // An answer for an earlier showing, or after the stage was left or paid, changes nothing.
    if (showing != _showing || !IsActive() || _isRewardPaid) return;
    // The request number is not compared for an earned reward, so one that arrives after its
    // timeout still pays while the stage is active and unpaid.
    if (rewardEarned) {
        // Set before the payment starts, so that a further answer is turned away at the top.
        _isRewardPaid = true;
        _pendingRequest = 0;
        StartMoneyBlast();
        if (auto* analytics = MarketingManager::Analytics()) analytics->PopupAccepted(Key);
        return;
    }
    // A refusal of an older request must not reopen the offer while a newer one is pending.
    if (request == _pendingRequest) OfferAgain();
}

void BonusMoneyFinishPanelStage::OfferAgain() {
    _pendingRequest = 0;
    if (RewardedMoneyMultiplierWidget* widget = moneyMultiplierWidget.get()) widget->SetPauseState(false);
    SetButtonsInteractability(true);
}

void BonusMoneyFinishPanelStage::StartMoneyBlast() {
    glm::vec2 screenPoint(0.0f);
    if (RewardedButton* rewarded = rewardedButton.get()) {
        // The mean of two opposite corners is the button's centre: (100, 40) and (300, 120) give
        // (200, 80). Without the button the coins start from (0, 0).
        const auto corners = engine::RectTransform::Of(rewarded->gameObject()).GetWorldCorners();
        screenPoint = glm::vec2((corners[0] + corners[2]) * 0.5f);
    }
    if (::GameManager* game = GameManager()) {
        if (PlayerWallet* wallet = game->MainWallet()) {
            wallet->AddCurrencyWithBlast(IncomeData(MoneySourceID, static_cast<float>(_rewardedMoneyReward), false),
                                         screenPoint);
        }
    }
    // Scheduled even if no wallet was found, so the stage cannot get stuck here.
    engine::Tweens::DelayedCall(MoneyBlastDuration, [this] { RequestStageFinish(false); }, true).SetLink(gameObject());
}

void BonusMoneyFinishPanelStage::NoThanksButtonClicked() {
    if (!IsActive() || _isRewardPaid) return;
    if (RewardedMoneyMultiplierWidget* widget = moneyMultiplierWidget.get()) widget->SetPauseState(true);
    SetButtonsInteractability(false);
    // Clearing the request disarms its timer, which would otherwise switch the buttons back on
    // while the stage is leaving.
    _pendingRequest = 0;
    RequestStageFinish(false);
    if (auto* analytics = MarketingManager::Analytics()) analytics->PopupRejected(Key);
}
