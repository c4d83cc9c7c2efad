#pragma once
// The permanent upgrades and their purchase with the main wallet. Until the upgrade items are
// authored the controller holds none: lookups answer nothing and nothing is ever upgraded.

#include "economy/PlayerWallet.h"
#include "economy/UpgradeItemBase.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <memory>
#include <vector>

class UpgradesController : public engine::Component {
public:
    void Initialize(PlayerWallet& /*wallet*/) {}
    void ApplyRemoteConfig() {}

    // The item of that class, or null.
    template <typename T>
    T* GetUpgradeItem() const {
        for (const auto& item : _items) {
            if (auto* found = dynamic_cast<T*>(item.get())) return found;
        }
        return nullptr;
    }

    // (item, readableLevelIndex)
    engine::Event<UpgradeItemBase&, int> OnItemUpgraded;

private:
    std::vector<std::unique_ptr<UpgradeItemBase>> _items;
};
