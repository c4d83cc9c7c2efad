#pragma once
// One amount of soft currency. With persistence on, the amount lives in the persistent store
// under the wallet's name (the main wallet's key is "MainWallet") and is read from the store on
// every access; a missing key reads as the initial amount, so wiping the save brings the
// starting money back. The store only gets the key at the first effective change.
//
// Every change goes through ChangeCurrencyInternalScreen: tiny changes (below 0.000001) are
// ignored, the balance never goes below 0 (a spend larger than the balance empties it), and
// OnCurrencyChanged fires once for each change that actually moved the balance, carrying the
// effective change. The amount is a float so that fractional raw income (10 × 1.15)
// accumulates; prices are whole numbers.

#include "economy/CurrencyAnimation.h"
#include "economy/IconPlacement.h"
#include "economy/IncomeData.h"
#include "economy/TransactionData.h"
#include "engine/core/Event.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class PlayerWallet {
public:
    // Projects a world position to a screen point (x, y used), as the main camera does.
    using WorldToScreen = std::function<glm::vec3(const glm::vec3&)>;

    PlayerWallet(std::string dataPrefKey, int initialAmount, int iconIndex, bool isDataSaved);

    float CurrencyAmount() const;
    // Sets the amount without an event; game changes use the change operations instead.
    void SetCurrencyAmount(float amount);

    // Applied to raw income; not stored (the income upgrade sets it again on every start).
    float IncomeMultiplier() const { return _incomeMultiplier; }
    void SetIncomeMultiplier(float incomeMultiplier) { _incomeMultiplier = incomeMultiplier; }

    // How world positions of pickups become the screen points of their Blast or Text
    // animation. Until one is set, changes from world positions carry no screen position.
    void SetWorldToScreen(WorldToScreen worldToScreen) { _worldToScreen = std::move(worldToScreen); }

    // Amount × IncomeMultiplier for raw income, else Amount.
    float GetFinalAmount(const IncomeData& income) const;

    void AddCurrency(const IncomeData& income);
    void AddCurrencyWithBlast(const IncomeData& income, const glm::vec3& worldPosition);
    void AddCurrencyWithBlast(const IncomeData& income, const glm::vec2& screenPosition);
    void AddCurrencyWithSimpleAnim(const IncomeData& income, const glm::vec3& worldPosition);
    void AddCurrencyWithSimpleAnim(const IncomeData& income, const glm::vec2& screenPosition);

    // For callers that already applied the multiplier (enemy and road block rewards).
    void ChangeCurrencyInternalWorld(float changeAmount, std::string_view sourceID, CurrencyAnimation animation,
                                     const glm::vec3& worldPosition);
    // The single change operation.
    void ChangeCurrencyInternalScreen(float changeAmount, std::string_view sourceID, CurrencyAnimation animation,
                                      std::optional<glm::vec2> screenPosition);

    // A change by (new − current), without source or animation.
    void SetExactCurrency(float newCurrencyAmount);
    void ResetCurrencyAmount() { SetExactCurrency(0.0f); }

    // False for a negative price.
    bool HaveEnoughBalance(int price) const;
    // Spends the price (Text animation) when the balance covers it; otherwise changes nothing.
    // A price equal to the balance succeeds and leaves 0.
    bool TryPurchase(int price, std::string_view sourceID);

    // Texts for floating notifications, with the currency sprite tag before or after the
    // number. Raw values are multiplied by IncomeMultiplier first (the whole-number form rounds
    // the product down). Whole numbers: reward 10 with multiplier 1.5, After, kilo format gives
    // "15 <sprite=0>". Floats get a plus sign and one decimal: 30 × 1.2 gives "+36.0 <sprite=0>".
    std::string CreateTextWithIcon(int value, bool isRawValue, IconPlacement placement, bool useKiloFormat);
    std::string CreateTextWithIcon(float value, bool isRawValue, IconPlacement placement);
    // The text of what an income pays, in whole coins as the counter shows money (rounded
    // down) and in the kilo format: a raw 30 with multiplier 1.2, After, gives "36 <sprite=0>".
    std::string CreateIncomeTextWithIcon(const IncomeData& income, IconPlacement placement);

    engine::Event<PlayerWallet&, const TransactionData&> OnCurrencyChanged;

private:
    std::optional<glm::vec2> ToScreen(const glm::vec3& worldPosition) const;
    void AppendIconBefore(IconPlacement placement);
    void AppendIconAfter(IconPlacement placement);

    std::string _dataPrefKey;
    int _initialAmount;
    int _iconIndex;
    bool _isDataSaved;
    // Reused for every notification text so a pickup allocates only the resulting string.
    std::string _stringBuilder;
    float _incomeMultiplier = 1.0f;
    // With persistence on, a cache of the stored value refreshed on every read.
    mutable float _currencyAmount;
    mutable bool _warnedNegative = false;
    WorldToScreen _worldToScreen;
};
