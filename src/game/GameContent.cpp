/*
 * Resolves the content folder, registers the classes content can name, and loads and cross-checks
 * configurations and templates in a single constructor pass. The order of that pass carries
 * dependencies: types are registered before the loads that take the registry, audio entries are
 * read before the recipes checked against them, and templates and themes are in place before the
 * levels that name them are checked. The checks compare names across files, so a dangling
 * reference stops construction with an engine::ContentError instead of surfacing during play.
 * Being active is separate from being loaded: MakeActive sets the shared pointer and the
 * destructor withdraws it.
 */
#include "game/GameContent.h"

#include "combat/CombatTypes.h"
#include "debug/DebugTypes.h"
#include "economy/EconomyTypes.h"
#include "ending/EndingTypes.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonLoading.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/MainScene.h"
#include "game/TagsAndLayers.h"
#include "gates/GatesTypes.h"
#include "marketing/MarketingTypes.h"
#include "minigame/MiniGameTypes.h"
#include "offers/OffersTypes.h"
#include "runner/RunnerTypes.h"
#include "squad/SquadTypes.h"
#include "ui/NotificationTypes.h"
#include "ui/UiTypes.h"
#include "utilities/PoolTypes.h"
#include "utilities/UtilitiesTypes.h"

#include <set>
#include <system_error>

namespace {

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    // Uses the error_code form, so an unreadable link, for instance where /proc is not mounted,
    // leads to the working directory instead of a filesystem_error.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : self.parent_path();
}

// The clips the audio entries name must all have a recipe, each under one name only, and a sound
// has one entry at most (a second one could only be a slip: which of the two would play?).
std::vector<engine::SoundRecipe> LoadSoundRecipes(const std::filesystem::path& configs, const AudioConfigs& audio) {
    const std::filesystem::path file = configs / "sound_recipes.json";
    auto recipes = engine::LoadJsonFile<std::vector<engine::SoundRecipe>>(file);
    std::set<std::string> names;
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        // insert reports false for a name already in the set, so the error points at the later of
        // the two: with recipes a, b, a it names index 2.
        if (!names.insert(recipes[i].name).second) {
            throw engine::ContentError(file.generic_string() + ": /" + std::to_string(i) + "/name: a second recipe named \"" +
                                       recipes[i].name + "\"");
        }
    }
    const std::string audioFile = (configs / "audio_configs.json").generic_string();
    std::set<SoundID> sounds;
    for (std::size_t i = 0; i < audio.AudioClipDatas.size(); ++i) {
        const AudioClipData& entry = audio.AudioClipDatas[i];
        if (!sounds.insert(entry.SoundID).second) {
            throw engine::ContentError(audioFile + ": /AudioClipDatas/" + std::to_string(i) +
                                       "/SoundID: a second entry for the sound " +
                                       SoundIDName(entry.SoundID));
        }
        // An entry may leave its clip empty; only a name that is written must match a recipe.
        if (entry.AudioClip.empty() || names.contains(entry.AudioClip)) continue;
        throw engine::ContentError(audioFile + ": /AudioClipDatas/" + std::to_string(i) +
                                   "/AudioClip: no sound recipe named \"" + entry.AudioClip + "\"");
    }
    return recipes;
}

}  // namespace

std::filesystem::path GameContent::ResolveFolder(const std::filesystem::path& contentDirOverride) {
    // Made absolute so that a later change of working directory cannot move the folder. Whether it
    // exists is not checked here; loading finds that out.
    if (!contentDirOverride.empty()) return std::filesystem::absolute(contentDirOverride);
    std::error_code error;
    const std::filesystem::path sourceTree = std::filesystem::path(VR_SOURCE_DIR) / "content";
    // With the error_code form a path that cannot be queried counts as no directory, and the
    // search moves on to the executable's folder.
    if (std::filesystem::is_directory(sourceTree, error)) return sourceTree;
    return ExecutableFolder() / "content";
}

// The constructor calls this before it loads templates, so a new subsystem's registration belongs
// in this list if content is to name its classes.
void GameContent::RegisterAllTypes(engine::TypeRegistry& registry) {
    RegisterGameTypes(registry);
    RegisterRunnerTypes(registry);
    RegisterCombatTypes(registry);
    RegisterGatesTypes(registry);
    RegisterUiTypes(registry);
    RegisterMiniGameTypes(registry);
    RegisterNotificationTypes(registry);
    RegisterUtilitiesTypes(registry);
    RegisterPoolTypes(registry);
    RegisterSquadTypes(registry);
    RegisterEconomyTypes(registry);
    RegisterOffersTypes(registry);
    RegisterEndingTypes(registry);
    VantorGames::Marketing::RegisterMarketingTypes(registry);
    RegisterDebugTypes(registry);
}

// The template library receives the registry while it may still be unfilled; that works because no
// folder is loaded until RegisterAllTypes has run in the body.
GameContent::GameContent(std::filesystem::path folder, engine::TypeRegistry& registry)
    : _folder(std::move(folder)), _templates(registry) {
    RegisterAllTypes(registry);
    const std::filesystem::path configs = _folder / "configs";
    TagsAndLayers::LoadLayerNames((configs / "layers.json").string());
    _gameConfigs = GameConfigs::LoadAuthored((configs / "game_configs.json").string());
    _audioConfigs = engine::LoadJsonFile<AudioConfigs>(configs / "audio_configs.json");
    // The entries in _audioConfigs decide which recipe names must exist, so they have to be loaded
    // by now.
    engine::AudioClipLibrary::Load(LoadSoundRecipes(configs, _audioConfigs));
    _marketingConfigs = VantorGames::Marketing::MarketingConfigs::LoadAuthored(configs / "marketing_configs.json");
    _skillConfigs = SkillConfigs::LoadAuthored(configs / "skill_configs.json", registry);
    _levels = engine::LoadJsonFile<std::vector<LevelData>>(configs / "levels.json");
    // An empty array is valid JSON, so it has to be refused here; otherwise the game would start
    // with nothing to play.
    if (_levels.empty()) throw engine::ContentError((configs / "levels.json").generic_string() + ": no level listed");
    _upgradeItems = UpgradeItemLibrary(configs / "upgrades", registry);
    _templates.LoadFolders({_folder / "templates", _folder / "levels", _folder / "ui", _folder / "scenes"});
    if (!_templates.Contains(MainScene::TemplateName)) {
        throw engine::ContentError((_folder / "scenes").generic_string() + ": no template named \"" +
                                   MainScene::TemplateName + "\"");
    }
    const std::string themesFile = (configs / "level_themes.json").generic_string();
    // Optional: without it every level keeps the main scene's look.
    std::error_code noFile;
    // The non-throwing exists answers false on an error as well, so a file that cannot be queried
    // is treated like an absent one and _levelThemes stays empty.
    if (std::filesystem::exists(configs / "level_themes.json", noFile)) {
        _levelThemes = engine::LoadJsonFile<std::vector<LevelThemeConfigs>>(configs / "level_themes.json");
    }
    for (std::size_t i = 0; i < _levelThemes.size(); ++i) {
        const LevelThemeConfigs& theme = _levelThemes[i];
        // FindLevelTheme returns the first theme of a name, so a differing address means a
        // duplicate. With themes A, B, A the check at index 2 gets the address of index 0 and
        // throws. The vector must be complete by now, since its elements are compared by address.
        if (theme.name.empty() || FindLevelTheme(theme.name) != &theme) {
            throw engine::ContentError(themesFile + ": /" + std::to_string(i) + "/name: " +
                                       (theme.name.empty() ? "empty" : "a second theme named \"" + theme.name + "\""));
        }
        for (std::size_t j = 0; j < theme.environmentAssetTemplates.size(); ++j) {
            if (_templates.Contains(theme.environmentAssetTemplates[j])) continue;
            throw engine::ContentError(themesFile + ": /" + std::to_string(i) + "/environmentAssetTemplates/" +
                                       std::to_string(j) + ": no template named \"" + theme.environmentAssetTemplates[j] + "\"");
        }
    }
    for (std::size_t i = 0; i < _levels.size(); ++i) {
        // Existence is checked before the root component, so a misspelt name is reported as a
        // missing template and not as a missing RunnerLevel.
        if (!_templates.Contains(_levels[i].LevelTemplate)) {
            throw engine::ContentError((configs / "levels.json").generic_string() + ": /" + std::to_string(i) +
                                       "/LevelTemplate: no template named \"" + _levels[i].LevelTemplate + "\"");
        }
        // The level manager drives a level through its RunnerLevel; without one the run never starts.
        if (!_templates.RootCarries(_levels[i].LevelTemplate, "RunnerLevel")) {
            throw engine::ContentError((configs / "levels.json").generic_string() + ": /" + std::to_string(i) +
                                       "/LevelTemplate: the root of \"" + _levels[i].LevelTemplate +
                                       "\" has no RunnerLevel component");
        }
        // An empty Theme is allowed and means the level has none; only a written name must
        // resolve.
        if (!_levels[i].Theme.empty() && !FindLevelTheme(_levels[i].Theme)) {
            throw engine::ContentError((configs / "levels.json").generic_string() + ": /" + std::to_string(i) +
                                       "/Theme: no theme named \"" + _levels[i].Theme + "\" in " + themesFile);
        }
    }
}

const LevelThemeConfigs* GameContent::FindLevelTheme(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const LevelThemeConfigs& theme : _levelThemes) {
        // The pointer leads into _levelThemes, which is filled only during construction, so it
        // stays valid for as long as this object lives.
        if (theme.name == name) return &theme;
    }
    return nullptr;
}

GameContent::~GameContent() {
    // Only the active object clears the pointer, so destroying an older content after a newer one
    // was made active leaves the newer one in force.
    if (_active == this) _active = nullptr;
}
