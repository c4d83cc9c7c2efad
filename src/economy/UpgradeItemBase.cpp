/*
 * Keeps an upgrade's level in the player prefs and derives its price and effect from that level on
 * each call, so nothing here caches them. Level changes are stored before their event is raised,
 * which lets a listener that asks the item for its price or effect get the new values. Remote
 * configuration writes straight into the item's fields, and TableProblem then decides whether the
 * two tables may stay. SetReadableLevelIndex stores a level without raising an event.
 */
#include "economy/UpgradeItemBase.h"

#include "engine/core/Log.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/services/DebugOptionsService.h"
#include "utilities/GenericUtilities.h"
#include "utilities/RemoteConfigHelper.h"

#include <algorithm>
#include <string>

// The initialized flag is left out along with the events, so a copy of an initialized item starts
// uninitialized. Clone goes through this constructor, so a new authored field must be added to
// this list or copies will silently carry its default.
UpgradeItemBase::UpgradeItemBase(const UpgradeItemBase& other)
    : Enabled(other.Enabled),
      Display(other.Display),
      DisplayName(other.DisplayName),
      Priority(other.Priority),
      BackgroundPrimaryColor(other.BackgroundPrimaryColor),
      BackgroundSecondaryColor(other.BackgroundSecondaryColor),
      Icon(other.Icon),
      Prices(other.Prices),
      Effects(other.Effects) {}

void UpgradeItemBase::Describe(engine::TypeDescriptor<UpgradeItemBase>& d) {
    d.Field("Enabled", &UpgradeItemBase::Enabled);
    d.Field("Display", &UpgradeItemBase::Display);
    d.Field("DisplayName", &UpgradeItemBase::DisplayName);
    d.Field("Priority", &UpgradeItemBase::Priority);
    d.Field("BackgroundPrimaryColor", &UpgradeItemBase::BackgroundPrimaryColor);
    d.Field("BackgroundSecondaryColor", &UpgradeItemBase::BackgroundSecondaryColor);
    d.Field("Icon", &UpgradeItemBase::Icon).NotBound();
    d.Field("Prices", &UpgradeItemBase::Prices).KeyPrefix().Required().Range(0, 1e9);
    d.Field("Effects", &UpgradeItemBase::Effects).KeyPrefix().Required().Range(0, 1e9);
}

// A broken save (0 or below) reads as the first level.
int UpgradeItemBase::ReadableLevelIndex() const { return GenericUtilities::GetSavedCount(SavePrefKey(), 1, 1); }

void UpgradeItemBase::SetReadableLevelIndex(int level) { engine::PlayerPrefs::SetInt(SavePrefKey(), level); }

// A maximum of 0 fails the first test, so an item without a maximum never counts as maxed out.
bool UpgradeItemBase::IsAtMaxLevel() const { return MaxLevel() > 0 && ReadableLevelIndex() >= MaxLevel(); }

// An effect of 2.5 gives 2, and 3.5 gives 4.
int UpgradeItemBase::EffectAsInt() const { return GenericUtilities::RoundHalfToEven(Effect()); }

int UpgradeItemBase::PriceValueForLevel(int readableLevelIndex) const {
    // Levels start at 1 and table indexes at 0. With Prices {1, 2}, level 2 reads index 1 and
    // costs 2; level 3 reads index 2, past the end, and the last step of 1 makes it 3.
    return GenericUtilities::GetContinousData(Prices, readableLevelIndex - 1);
}

float UpgradeItemBase::EffectValueForLevel(int readableLevelIndex) const {
    return GenericUtilities::GetContinousData(Effects, readableLevelIndex - 1);
}

void UpgradeItemBase::Initialize() {
    // Set before the hook, so IsInitialized already answers true inside OnInitialize.
    _isInitialized = true;
    OnInitialize();
}

std::string UpgradeItemBase::TableProblem() const {
    auto negative = [](auto value) { return value < 0; };
    if (Prices.size() < MinTableLength) return "/Prices: needs at least 2 entries";
    if (Effects.size() < MinTableLength) return "/Effects: needs at least 2 entries";
    if (std::any_of(Prices.begin(), Prices.end(), negative)) return "/Prices: a price cannot be negative";
    if (std::any_of(Effects.begin(), Effects.end(), negative)) return "/Effects: an effect cannot be negative";
    return {};
}

void UpgradeItemBase::ApplyRemoteConfig() {
    // Taken before Apply because it overwrites the fields in place, and the tables can be checked
    // only once they are merged.
    const std::vector<int> prices = Prices;
    const std::vector<float> effects = Effects;
    RemoteConfigHelper::Apply(engine::TypeInfoOf<UpgradeItemBase>(), this, true, Key());
    if (const std::string problem = TableProblem(); !problem.empty()) {
        engine::Log::Warning("remote configuration of {}: {}; the authored tables stay", Key(), problem);
        // Both tables go back even if only one is bad, so prices and effects stay a matching pair.
        // Other fields changed remotely are kept.
        Prices = prices;
        Effects = effects;
    }
    OnApplyRemoteConfig();
}

void UpgradeItemBase::ApplyUpgradeOneLevel() {
    GenericUtilities::IncreaseSavedCount(SavePrefKey(), 1, 1);
    const int level = ReadableLevelIndex();
    OnUpgraded.Raise(*this, level);
}

void UpgradeItemBase::DebugApplyDowngradeOneLevel() {
    const engine::DebugOptionsService* debug = engine::DebugOptionsService::Active();
    if (!debug || !debug->IsVisible()) return;
    // At level 1 this stays at 1, yet OnUpgraded is still raised.
    const int level = std::max(ReadableLevelIndex() - 1, 1);
    SetReadableLevelIndex(level);
    OnUpgraded.Raise(*this, level);
}

void UpgradeItemBase::ResetSaveData() {
    SetReadableLevelIndex(1);
    OnReset.Raise(*this);
}
