#pragma once
// One permanent upgrade bought between levels with soft currency: power, rate, range or income.
// Its level is kept in the save store under its class name (a missing key is level 1); its price
// for the next level and its effect at the current level come from two short tables that go on
// growing by their last step past their end, so the two authored entries of each (the values at
// level 1 and level 2) describe the whole curve.
//
// Items are configuration assets (content/configs/upgrades/<class name>.json). The game works on
// copies of the authored assets, which remote configuration may retune once at start-up.

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/reflect/EnumDescriptor.h"
#include "engine/reflect/TypeDescriptor.h"

#include <memory>
#include <string>
#include <vector>

class UpgradeItemBase {
public:
    // Which upgrades panel lists the item: the menu's, or the finish panel's.
    enum class DisplayOrder { OnStart = 0, OnEnd = 1 };
    friend void DescribeEnum(engine::EnumDescriptor<DisplayOrder>& d) {
        d.Value("OnStart", DisplayOrder::OnStart).Value("OnEnd", DisplayOrder::OnEnd);
    }

    // Tables shorter than this leave the curve undefined.
    static constexpr std::size_t MinTableLength = 2;

    bool Enabled = true;
    DisplayOrder Display = DisplayOrder::OnStart;
    std::string DisplayName = "Item Name";
    // Upgrade items with lower priorities are shown before the upgrade items with higher
    // priorities.
    int Priority = 0;
    engine::Color BackgroundPrimaryColor{0.0f, 0.585f, 1.0f, 1.0f};
    engine::Color BackgroundSecondaryColor{0.198f, 0.0f, 1.0f, 1.0f};
    // A sprite of the sprite atlas, by its lower-case name.
    std::string Icon = "star";
    // Price of the next level, by level.
    std::vector<int> Prices{1, 2};
    // Effect, by level.
    std::vector<float> Effects{1, 2};

    UpgradeItemBase() = default;
    // Copies the authored values only: a copy starts with no listeners.
    UpgradeItemBase(const UpgradeItemBase& other);
    UpgradeItemBase& operator=(const UpgradeItemBase&) = delete;
    virtual ~UpgradeItemBase() = default;

    // The class name: the item's save key and the prefix of its remote keys.
    virtual const char* Key() const = 0;
    const char* SavePrefKey() const { return Key(); }
    // A fresh copy of the same class.
    virtual std::unique_ptr<UpgradeItemBase> Clone() const = 0;

    // 1-based; read from and written to the store on every access.
    int ReadableLevelIndex() const;
    void SetReadableLevelIndex(int level);
    int LinearLevel() const { return ReadableLevelIndex() - 1; }
    // 0: no maximum.
    virtual int MaxLevel() const { return 0; }
    bool IsAtMaxLevel() const;

    // The price of going from the current level to the next.
    int Price() const { return PriceValueForLevel(ReadableLevelIndex()); }
    float Effect() const { return EffectValueForLevel(ReadableLevelIndex()); }
    // Rounded to the nearest integer, halves to the even neighbour.
    int EffectAsInt() const;
    virtual int PriceValueForLevel(int readableLevelIndex) const;
    virtual float EffectValueForLevel(int readableLevelIndex) const;

    bool IsInitialized() const { return _isInitialized; }
    void Initialize();
    // Overlays the item with remote values ("PowerUpgradeItem" + "Prices" and so on); a remote
    // table that would leave the curve undefined is refused with a warning.
    void ApplyRemoteConfig();
    // Stores the next level and raises OnUpgraded.
    void ApplyUpgradeOneLevel();
    // Testers only: nothing unless the debug options panel is visible; never below level 1.
    void DebugApplyDowngradeOneLevel();
    // Back to level 1; raises OnReset.
    void ResetSaveData();

    // Why the tables cannot describe a curve (one too short, a negative entry), as a JSON path
    // and a reason ("/Prices: needs at least 2 entries"); empty when they can.
    std::string TableProblem() const;

    // (item, new readable level)
    engine::Event<UpgradeItemBase&, int> OnUpgraded;
    engine::Event<UpgradeItemBase&> OnReset;

    static void Describe(engine::TypeDescriptor<UpgradeItemBase>& d);

protected:
    virtual void OnInitialize() = 0;
    virtual void OnApplyRemoteConfig() = 0;

private:
    bool _isInitialized = false;
};

// The four items add no data of their own; each is its own class so that it has its own save
// key, remote keys and asset.
template <typename Self>
class UpgradeItem : public UpgradeItemBase {
public:
    std::unique_ptr<UpgradeItemBase> Clone() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }

    static void Describe(engine::TypeDescriptor<Self>& d) { d.template Base<UpgradeItemBase>(); }

protected:
    void OnInitialize() override {}
    void OnApplyRemoteConfig() override {}
};
