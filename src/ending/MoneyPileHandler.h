#pragma once
// A small pile of money lying on the road (the money bullet skill drops them from the shared
// pool). The character running into it gets RewardAmount as raw income, a money burst shows
// where it lay, and the pile goes back to its pool.

#include "engine/core/Component.h"
#include "engine/reflect/TypeDescriptor.h"

class MoneyPileHandler : public engine::Component {
public:
    static constexpr float BurstSeconds = 4.0f;

    int RewardAmount = 0;

    void Initialize(int rewardAmount) { RewardAmount = rewardAmount; }

    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeDescriptor<MoneyPileHandler>& d) {
        d.Field("RewardAmount", &MoneyPileHandler::RewardAmount).Range(0, 1000000);
    }
};
