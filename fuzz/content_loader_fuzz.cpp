// Bytes as each kind of content file the game loads at start-up, each through the loader the
// game runs on it: the game, audio, marketing and skill configurations, the play order, the
// sound recipes, the layer table, and a template (a level is one) checked against the authored
// templates, which it may nest. A fault must come out as a ContentError; anything else (another
// exception, a crash, a sanitizer report, a hang) is a defect.

#include "engine/audio/SoundRecipe.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonLoading.h"
#include "engine/content/TemplateChecker.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameConfigs.h"
#include "game/GameContent.h"
#include "game/LevelData.h"
#include "game/TagsAndLayers.h"
#include "marketing/MarketingConfigs.h"
#include "squad/SkillConfigs.h"
#include "utilities/AudioConfigs.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path Content = std::filesystem::path(VR_SOURCE_DIR) / "content";

// What every input is loaded beside: the classes content names, the authored layer table and
// templates, and the file the input is written to (the loaders read files).
struct Authored {
    engine::TypeRegistry registry;
    engine::TemplateSet templates;
    std::filesystem::path layers = Content / "configs" / "layers.json";
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("volleyrun_content_fuzz_" + std::to_string(::getpid())) / "Fuzzed.json";

    Authored() {
        engine::Log::SetConsoleThreshold(engine::LogSeverity::Exception);
        GameContent::RegisterAllTypes(registry);
        TagsAndLayers::LoadLayerNames(layers.string());
        templates = engine::TemplateLibrary::ReadFolders(
            {Content / "templates", Content / "levels", Content / "ui", Content / "scenes"});
        std::filesystem::create_directories(file.parent_path());
    }
    ~Authored() {
        std::error_code error;
        std::filesystem::remove_all(file.parent_path(), error);
    }
};

template <typename Load>
void Refusable(Load&& load) {
    try {
        load();
    } catch (const engine::ContentError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Authored authored;
    const std::filesystem::path& file = authored.file;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));

    Refusable([&] { GameConfigs::LoadAuthored(file.string()); });
    Refusable([&] { engine::LoadJsonFile<AudioConfigs>(file); });
    Refusable([&] { VantorGames::Marketing::MarketingConfigs::LoadAuthored(file); });
    Refusable([&] { SkillConfigs::LoadAuthored(file, authored.registry); });
    Refusable([&] { engine::LoadJsonFile<std::vector<LevelData>>(file); });
    Refusable([&] { engine::LoadJsonFile<std::vector<engine::SoundRecipe>>(file); });
    Refusable([&] { TagsAndLayers::LoadLayerNames(file.string()); });
    TagsAndLayers::LoadLayerNames(authored.layers.string());

    Refusable([&] {
        engine::Template fuzzed{file.stem().string(), file.generic_string(), engine::LoadJsonFile<engine::TemplateNode>(file)};
        const auto entry = authored.templates.insert_or_assign(fuzzed.name, std::move(fuzzed)).first;
        // Taken out again whatever the check says, so the next input meets the authored set.
        struct TakeOut {
            engine::TemplateSet& set;
            engine::TemplateSet::iterator entry;
            ~TakeOut() { set.erase(entry); }
        } takeOut{authored.templates, entry};
        engine::TemplateChecker(authored.templates, authored.registry).Check(entry->second);
    });
    return 0;
}
