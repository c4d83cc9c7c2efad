#pragma once
// The runner's authored content loaded strictly, as the game loads it: every class the game
// registers, the templates and the levels.

#include "engine/content/TemplateLibrary.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameContent.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace runner_test {

inline std::filesystem::path ContentFolder() { return std::filesystem::path(VR_SOURCE_DIR) / "content"; }

inline std::vector<std::string> AuthoredLevelNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ContentFolder() / "levels")) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Loaded once for the whole test program; throws engine::ContentError on a fault.
inline const engine::TemplateLibrary& RunnerTemplates() {
    static engine::TypeRegistry registry;
    static const std::unique_ptr<engine::TemplateLibrary> library = [] {
        GameContent::RegisterAllTypes(registry);
        auto loaded = std::make_unique<engine::TemplateLibrary>(registry);
        loaded->LoadFolders({ContentFolder() / "templates", ContentFolder() / "levels"});
        return loaded;
    }();
    return *library;
}

}  // namespace runner_test
