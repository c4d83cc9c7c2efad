#pragma once
// The record of one effective change of a wallet: from what, by how much, to what, for which
// source and how the display should animate it. The change is the effective one (after the
// balance was kept from going negative), not the requested one.

#include "economy/CurrencyAnimation.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <utility>

struct TransactionData {
    TransactionData(float startAmount, float changeAmount, std::string sourceID, ::CurrencyAnimation animation,
                    std::optional<glm::vec2> screenPosition)
        : SourceID(std::move(sourceID)),
          StartAmount(startAmount),
          ChangeAmount(changeAmount),
          FinalAmount(startAmount + changeAmount),
          IsIncremented(changeAmount >= 0.0f),
          CurrencyAnimation(animation),
          ScreenPosition(screenPosition) {}

    // Only changes with a source are reported to analytics.
    bool IsValidTransactionData() const { return !SourceID.empty(); }

    std::string SourceID;
    float StartAmount;
    float ChangeAmount;
    float FinalAmount;
    bool IsIncremented;
    ::CurrencyAnimation CurrencyAnimation;
    // Where a Blast starts; absent for changes without an on-screen origin.
    std::optional<glm::vec2> ScreenPosition;
};
