/*
 * Keeps a currency balance, in memory or in the player preferences, and formats amounts with the
 * currency's icon. The income, purchase and exact-amount methods all end in
 * ChangeCurrencyInternalScreen, which limits the change, stores the new balance and then raises
 * OnCurrencyChanged with what really moved. For a saved wallet the preferences hold the true
 * balance, and the member is refreshed from them at each read.
 */
#include "economy/PlayerWallet.h"

#include "engine/core/Log.h"
#include "engine/save/PlayerPrefs.h"
#include "utilities/GenericUtilities.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace {

// Changes and remaining balances below this are treated as no change at all.
constexpr float changeEpsilon = 0.000001f;

// Rounds down and limits the result to the range of int, since converting a float outside it is
// undefined. So -2.5 gives -3, and 1e12 gives the largest int.
int FloorToInt(float value) {
    const double floored = std::floor(static_cast<double>(value));
    // The negated comparison also catches NaN, which compares false with everything and would
    // otherwise reach the cast.
    if (!(floored > static_cast<double>(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    if (floored >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(floored);
}

}  // namespace

PlayerWallet::PlayerWallet(std::string dataPrefKey, int initialAmount, int iconIndex, bool isDataSaved)
    : _dataPrefKey(std::move(dataPrefKey)),
      _initialAmount(initialAmount),
      _iconIndex(iconIndex),
      _isDataSaved(isDataSaved),
      _currencyAmount(static_cast<float>(initialAmount)) {}

// Falls back to the initial amount when no key is stored. A replaced value stays in memory only;
// reading never writes to the store.
float PlayerWallet::CurrencyAmount() const {
    if (!_isDataSaved) return _currencyAmount;
    const float stored = engine::PlayerPrefs::GetFloat(_dataPrefKey, static_cast<float>(_initialAmount));
    if (!std::isfinite(stored)) {
        engine::Log::Warning("Wallet \"{}\" holds a broken amount; using {} instead", _dataPrefKey, _initialAmount);
        _currencyAmount = static_cast<float>(_initialAmount);
    } else if (stored < 0.0f) {
        // No change ever takes a balance below zero; read as empty, the next income is paid as
        // itself instead of as the whole debt.
        if (!_warnedNegative) {
            // The balance is read often, so the flag keeps this to one warning per wallet object.
            engine::Log::Warning("Wallet \"{}\" holds {}, below zero; read as empty", _dataPrefKey, stored);
            _warnedNegative = true;
        }
        _currencyAmount = 0.0f;
    } else {
        _currencyAmount = stored;
    }
    return _currencyAmount;
}

void PlayerWallet::SetCurrencyAmount(float amount) {
    _currencyAmount = amount;
    if (_isDataSaved) engine::PlayerPrefs::SetFloat(_dataPrefKey, amount);
}

// With a multiplier of 1.5, a raw 10 pays 15 and any other 10 pays 10.
float PlayerWallet::GetFinalAmount(const IncomeData& income) const {
    return income.IsRawIncome ? income.Amount * _incomeMultiplier : income.Amount;
}

void PlayerWallet::AddCurrency(const IncomeData& income) {
    ChangeCurrencyInternalScreen(GetFinalAmount(income), income.SourceID, CurrencyAnimation::None, std::nullopt);
}

// If the position cannot be projected, the money is still paid, but the event carries no screen
// point.
void PlayerWallet::AddCurrencyWithBlast(const IncomeData& income, const glm::vec3& worldPosition) {
    ChangeCurrencyInternalWorld(GetFinalAmount(income), income.SourceID, CurrencyAnimation::Blast, worldPosition);
}

void PlayerWallet::AddCurrencyWithBlast(const IncomeData& income, const glm::vec2& screenPosition) {
    ChangeCurrencyInternalScreen(GetFinalAmount(income), income.SourceID, CurrencyAnimation::Blast, screenPosition);
}

void PlayerWallet::AddCurrencyWithSimpleAnim(const IncomeData& income, const glm::vec3& worldPosition) {
    ChangeCurrencyInternalWorld(GetFinalAmount(income), income.SourceID, CurrencyAnimation::Text, worldPosition);
}

void PlayerWallet::AddCurrencyWithSimpleAnim(const IncomeData& income, const glm::vec2& screenPosition) {
    ChangeCurrencyInternalScreen(GetFinalAmount(income), income.SourceID, CurrencyAnimation::Text, screenPosition);
}

void PlayerWallet::ChangeCurrencyInternalWorld(float changeAmount, std::string_view sourceID,
                                               CurrencyAnimation animation, const glm::vec3& worldPosition) {
    ChangeCurrencyInternalScreen(changeAmount, sourceID, animation, ToScreen(worldPosition));
}

void PlayerWallet::ChangeCurrencyInternalScreen(float changeAmount, std::string_view sourceID,
                                                CurrencyAnimation animation, std::optional<glm::vec2> screenPosition) {
    // Must come first: a NaN would pass all the comparisons below and end up in the store.
    if (!std::isfinite(changeAmount)) {
        engine::Log::Warning("Wallet \"{}\" refused a change of {} from \"{}\"", _dataPrefKey, changeAmount, sourceID);
        return;
    }
    if (std::abs(changeAmount) < changeEpsilon) return;

    const float start = CurrencyAmount();
    float amount = start + changeAmount;
    // A spend larger than the balance takes what is there: with 30 held, a change of -50 leaves 0
    // and reports -30.
    if (amount < 0.0f) amount = 0.0f;
    const float effective = amount - start;
    // Nothing moved (a spend on an empty wallet): leave the store as it is, so a fresh save
    // gets no key until the first real change.
    if (std::abs(effective) < changeEpsilon) return;
    // Stored before the event is raised, so a listener that asks for the balance gets the new one.
    SetCurrencyAmount(amount);

    OnCurrencyChanged.Raise(*this, TransactionData(start, effective, std::string(sourceID), animation, screenPosition));
}

// Works out the difference, so going from 100 to 80 is reported as a change of -20. A negative
// target ends at zero.
void PlayerWallet::SetExactCurrency(float newCurrencyAmount) {
    ChangeCurrencyInternalScreen(newCurrencyAmount - CurrencyAmount(), {}, CurrencyAnimation::None, std::nullopt);
}

// A negative price is refused because paying it would add money.
bool PlayerWallet::HaveEnoughBalance(int price) const {
    if (price < 0) return false;
    return CurrencyAmount() >= static_cast<float>(price);
}

// A price of 0 succeeds, but is too small a change to be stored or reported.
bool PlayerWallet::TryPurchase(int price, std::string_view sourceID) {
    if (!HaveEnoughBalance(price)) return false;
    ChangeCurrencyInternalScreen(-static_cast<float>(price), sourceID, CurrencyAnimation::Text, std::nullopt);
    return true;
}

// The text methods share one buffer, cleared at each call, and return a copy of it. A raw 5 with a
// multiplier of 1.5 shows 7.
std::string PlayerWallet::CreateTextWithIcon(int value, bool isRawValue, IconPlacement placement, bool useKiloFormat) {
    _stringBuilder.clear();
    AppendIconBefore(placement);
    if (isRawValue) value = FloorToInt(_incomeMultiplier * static_cast<float>(value));
    _stringBuilder += useKiloFormat ? GenericUtilities::KiloFormatNumber(value) : std::to_string(value);
    AppendIconAfter(placement);
    return _stringBuilder;
}

std::string PlayerWallet::CreateTextWithIcon(float value, bool isRawValue, IconPlacement placement) {
    _stringBuilder.clear();
    AppendIconBefore(placement);
    if (isRawValue) value *= _incomeMultiplier;
    fmt::format_to(std::back_inserter(_stringBuilder), "+{:.1f}", value);
    AppendIconAfter(placement);
    return _stringBuilder;
}

std::string PlayerWallet::CreateIncomeTextWithIcon(const IncomeData& income, IconPlacement placement) {
    // The multiplier is already in the final amount, so false keeps it from being applied twice.
    return CreateTextWithIcon(FloorToInt(GetFinalAmount(income)), false, placement, true);
}

std::optional<glm::vec2> PlayerWallet::ToScreen(const glm::vec3& worldPosition) const {
    if (!_worldToScreen) return std::nullopt;
    return glm::vec2(_worldToScreen(worldPosition));
}

void PlayerWallet::AppendIconBefore(IconPlacement placement) {
    if (placement == IconPlacement::Before) fmt::format_to(std::back_inserter(_stringBuilder), "<sprite={}> ", _iconIndex);
}

void PlayerWallet::AppendIconAfter(IconPlacement placement) {
    if (placement == IconPlacement::After) fmt::format_to(std::back_inserter(_stringBuilder), " <sprite={}>", _iconIndex);
}
