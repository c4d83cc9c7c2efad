#pragma once
// Everything the game reads from its content folder, in one place: the classes that content can
// name (each subsystem registers its own through Register<Subsystem>Types), the templates of
// content/templates, content/levels, content/ui and content/scenes (the main scene), and the
// authored configuration assets (the sound recipes go on to the engine's clip library, which
// synthesises the game's sounds). Loading is
// strict and happens once, when the object is made; a fault throws engine::ContentError naming
// the file and the JSON path.
//
// The content folder is --content-dir when given, else the source tree's content/ (builds run
// from the tree during development), else the content/ folder next to the executable.

#include "economy/UpgradeItemLibrary.h"
#include "engine/content/TemplateLibrary.h"
#include "game/GameConfigs.h"
#include "game/LevelData.h"
#include "game/LevelThemeConfigs.h"
#include "marketing/MarketingConfigs.h"
#include "squad/SkillConfigs.h"
#include "utilities/AudioConfigs.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class TypeRegistry;
}

class GameContent {
public:
    static std::filesystem::path ResolveFolder(const std::filesystem::path& contentDirOverride = {});

    // Registers every class content may name in `registry` (again is harmless), then loads.
    explicit GameContent(std::filesystem::path folder, engine::TypeRegistry& registry);
    ~GameContent();
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    // The content the running game instantiates from; nullptr before one is made active.
    static GameContent* Active() { return _active; }
    void MakeActive() { _active = this; }

    const std::filesystem::path& Folder() const { return _folder; }
    const engine::TemplateLibrary& Templates() const { return _templates; }
    // The authored assets, never modified: the game works on copies.
    const GameConfigs& AuthoredGameConfigs() const { return *_gameConfigs; }
    const AudioConfigs& AuthoredAudioConfigs() const { return _audioConfigs; }
    const VantorGames::Marketing::MarketingConfigs& AuthoredMarketingConfigs() const { return _marketingConfigs; }
    // The skill configuration. Its skills carry the run's skill state, so unlike the other
    // assets it is used as it is, by the one skill manager of the game.
    SkillConfigs& SkillConfigsAsset() const { return *_skillConfigs; }
    // The play order of levels (content/configs/levels.json).
    const std::vector<LevelData>& Levels() const { return _levels; }
    // The level themes (content/configs/level_themes.json); null for an empty or unknown name.
    const LevelThemeConfigs* FindLevelTheme(std::string_view name) const;
    // The upgrade item assets of content/configs/upgrades.
    const UpgradeItemLibrary& UpgradeItems() const { return _upgradeItems; }
    // A fresh copy of an upgrade item asset, or null when there is none of that name.
    std::unique_ptr<UpgradeItemBase> CreateUpgradeItem(std::string_view name) const { return _upgradeItems.Create(name); }

    static void RegisterAllTypes(engine::TypeRegistry& registry);

private:
    static inline GameContent* _active = nullptr;

    std::filesystem::path _folder;
    engine::TemplateLibrary _templates;
    std::unique_ptr<GameConfigs> _gameConfigs;
    AudioConfigs _audioConfigs;
    VantorGames::Marketing::MarketingConfigs _marketingConfigs;
    std::unique_ptr<SkillConfigs> _skillConfigs;
    std::vector<LevelData> _levels;
    std::vector<LevelThemeConfigs> _levelThemes;
    UpgradeItemLibrary _upgradeItems;
};
