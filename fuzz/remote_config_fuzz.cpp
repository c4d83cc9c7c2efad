// Bytes as the remote configuration file in the data folder: read by the local service, bound
// onto every configuration the game binds at start-up (game, audio with its per-sound entries,
// marketing, skills), and the keys no setting read named. A strange value must end as a warning
// and the field's own value; a crash, a sanitizer report, an exception or a hang is a defect.

#include "engine/content/JsonLoading.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/LocalRemoteConfigService.h"
#include "game/GameConfigs.h"
#include "game/GameContent.h"
#include "marketing/MarketingConfigs.h"
#include "squad/SkillConfigs.h"
#include "utilities/AudioConfigs.h"
#include "utilities/RemoteConfigHelper.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

const std::filesystem::path Configs = std::filesystem::path(VR_SOURCE_DIR) / "content" / "configs";

// The authored configurations each input is bound onto (a fresh copy each time), and the file
// the input is written to.
struct Authored {
    engine::TypeRegistry registry;
    std::unique_ptr<GameConfigs> game;
    AudioConfigs audio;
    VantorGames::Marketing::MarketingConfigs marketing;
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("volleyrun_remote_fuzz_" + std::to_string(::getpid())) /
                                 engine::LocalRemoteConfigService::DefaultFileName;

    Authored() {
        engine::Log::SetConsoleThreshold(engine::LogSeverity::Exception);
        GameContent::RegisterAllTypes(registry);
        game = GameConfigs::LoadAuthored((Configs / "game_configs.json").string());
        audio = engine::LoadJsonFile<AudioConfigs>(Configs / "audio_configs.json");
        marketing = VantorGames::Marketing::MarketingConfigs::LoadAuthored(Configs / "marketing_configs.json");
        std::filesystem::create_directories(file.parent_path());
    }
    ~Authored() {
        std::error_code error;
        std::filesystem::remove_all(file.parent_path(), error);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Authored authored;
    std::ofstream(authored.file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const engine::LocalRemoteConfigService service(authored.file);
    RemoteConfigHelper::UseService(&service);
    GameConfigs game = *authored.game;
    game.ApplyRemoteConfig();
    AudioConfigs audio = authored.audio;
    for (AudioClipData& entry : audio.AudioClipDatas) {
        RemoteConfigHelper::ApplyRemoteConfigForInstance(entry, true, SoundIDName(entry.SoundID));
    }
    RemoteConfigHelper::ApplyRemoteConfigForInstance(audio, true);
    VantorGames::Marketing::MarketingConfigs marketing = authored.marketing;
    marketing.ApplyRemoteConfig();
    SkillConfigs::LoadAuthored(Configs / "skill_configs.json", authored.registry)->ApplyRemoteConfig();
    RemoteConfigHelper::WarnUnreadRemoteKeys();
    RemoteConfigHelper::UseService(nullptr);
    return 0;
}
