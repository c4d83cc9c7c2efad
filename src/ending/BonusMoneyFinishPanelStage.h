#pragma once
// The bonus stage of the finish panel: the money earned in the level (give or take a random few
// percent) times the multiplier under the swinging pointer, paid for watching a rewarded
// advertisement. Pressing the advertisement button freezes the pointer, so the amount paid is
// the one the button showed; declining with the no-thanks button (which fades in after a
// delay) pays nothing. A level that earned nothing skips the stage unseen.
//
// The advertisement's answer is taken once per showing of the stage: a second answer, one that
// comes after the stage has moved on, or one for an earlier request, never pays again. If no
// answer comes at all, the stage offers again after RewardedAnswerTimeout seconds.

#include "ending/FinishPanelStageBase.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <cstdint>

namespace engine {
class Canvas;
}  // namespace engine

class NoThanksButton;
class RewardedButton;
class RewardedMoneyMultiplierWidget;

class BonusMoneyFinishPanelStage : public FinishPanelStageBase {
public:
    // The offer's name in advertisement and analytics calls.
    static constexpr const char* Key = "LevelCompleteBonusMoneyOffer";
    static constexpr const char* MoneySourceID = "level_complete_bonus_multiplier";
    // Seconds of real time between the payment and the stage's fade-out, for the coins to fly.
    static constexpr float MoneyBlastDuration = 2.25f;
    // Seconds of real time the stage waits for an advertisement that never answers.
    static constexpr float RewardedAnswerTimeout = 45.0f;

    // Authored.
    engine::Ref<RewardedMoneyMultiplierWidget> moneyMultiplierWidget;
    engine::Ref<RewardedButton> rewardedButton;
    engine::Ref<NoThanksButton> noThanksButton;

    int BaseMoneyReward() const { return _baseMoneyReward; }
    int RewardedMoneyReward() const { return _rewardedMoneyReward; }
    // Waiting for the advertisement's answer.
    bool IsWaitingForReward() const { return _pendingRequest != 0; }
    bool IsRewardPaid() const { return _isRewardPaid; }

    // The earned money moved by `randomPercent` percent, rounded half to even.
    static int BaseMoneyFor(float earned, float randomPercent);
    // Multiplier × base, rounded half to even: 1.5 × 55 gives 82.
    static int RewardedMoneyFor(float multiplier, int baseMoneyReward);

    void UpdateBaseMoney();
    void UpdateRewardedMoney();
    void SetButtonsInteractability(bool interactable);
    void RewardedButtonClicked();
    void NoThanksButtonClicked();

    static void Describe(engine::TypeDescriptor<BonusMoneyFinishPanelStage>& d);

protected:
    void OnInitialize() override;
    void OnStartStage(bool instant, std::function<void()> revealStage) override;

private:
    void RewardedAnswer(std::uint64_t showing, std::uint64_t request, bool rewardEarned);
    void OfferAgain();
    void StartMoneyBlast();

    engine::Ref<engine::Canvas> _rootCanvas;
    int _baseMoneyReward = 0;
    int _rewardedMoneyReward = 0;
    // Each showing of the stage and each advertisement request get a new number.
    std::uint64_t _showing = 0;
    std::uint64_t _lastRequest = 0;
    std::uint64_t _pendingRequest = 0;
    bool _isRewardPaid = false;
};
