#pragma once
// The runner's authored content loaded strictly, as the game loads it: the levels and the
// player's template, with only the runner's classes registered (the rest of the content folder
// belongs to other subsystems and is checked by their own tests).

#include "engine/content/TemplateLibrary.h"
#include "engine/reflect/TypeRegistry.h"
#include "runner/RunnerTypes.h"

#include <unistd.h>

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
        RegisterRunnerTypes(registry);
        // One folder per process: test programs run side by side.
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("runner_test_templates_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(ContentFolder() / "templates" / "MainPlayer.json", folder / "MainPlayer.json");
        auto loaded = std::make_unique<engine::TemplateLibrary>(registry);
        loaded->LoadFolders({folder, ContentFolder() / "levels"});
        return loaded;
    }();
    return *library;
}

}  // namespace runner_test
