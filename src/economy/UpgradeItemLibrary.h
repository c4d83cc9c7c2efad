#pragma once
// The authored upgrade item assets: one JSON file per item in a folder, named after the item's
// class ("PowerUpgradeItem.json"), holding the item's fields. Loading is strict: an unknown
// class, key or sprite, a wrong type, a negative entry or a table shorter than two entries is a
// ContentError naming the file and the JSON path. The assets are never modified: the game plays
// with copies.

#include "economy/UpgradeItemBase.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class TypeRegistry;
}

class UpgradeItemLibrary {
public:
    UpgradeItemLibrary() = default;
    // Every *.json file of the folder, in name order; no folder means no items.
    UpgradeItemLibrary(const std::filesystem::path& folder, const engine::TypeRegistry& registry);

    // A fresh copy of the asset of that name, or null.
    std::unique_ptr<UpgradeItemBase> Create(std::string_view name) const;
    const std::vector<std::unique_ptr<UpgradeItemBase>>& Assets() const { return _assets; }

private:
    std::vector<std::unique_ptr<UpgradeItemBase>> _assets;
};
