/*
 * Loads the game's content from a folder and checks the sounds it offers and the faults it
 * refuses. The sound tests construct GameContent on the authored folder and then look clips up by
 * name in the static AudioClipLibrary. The fault tests share one scheme: copy the authored content
 * to a temporary folder, spoil one place in the copy, construct GameContent on it and search the
 * text of the ContentError for the expected report. Each case begins with a new copy, so one fault
 * never hides another.
 */
#include "game/GameContent.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSynth.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"
#include "engine/reflect/TypeRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

// The fault tests only copy from this folder and write to the copy, so the authored files stay as
// they are.
const std::filesystem::path Authored = std::filesystem::path(VR_SOURCE_DIR) / "content";

TEST(GameContentSoundsTest, EverySoundTheGameNamesIsAudibleAndOfItsLength) {
    engine::TypeRegistry registry;
    // Not read again in this test, but it has to be constructed before the clips are looked up.
    const GameContent content(Authored, registry);
    struct Case {
        const char* name;
        float minSeconds;
        float maxSeconds;
    };
    const Case cases[] = {
        {"shot", 0.05f, 0.15f},       {"hit", 0.05f, 0.15f},         {"coin", 0.2f, 0.5f},
        {"button", 0.02f, 0.08f},     {"win", 0.6f, 1.2f},           {"lose", 0.6f, 1.2f},
        {"upgrade", 0.3f, 0.7f},      {"card", 0.08f, 0.25f},        {"explosion", 0.5f, 1.2f},
        {"break", 0.1f, 0.4f},        {"gate", 0.1f, 0.4f},          {"tick", 0.01f, 0.06f},
        {"pop", 0.04f, 0.15f},        {"bump", 0.15f, 0.35f},        {"card_remove", 0.08f, 0.25f},
        {"shuffle_done", 0.3f, 0.5f},
    };
    for (const Case& c : cases) {
        auto clip = engine::AudioClipLibrary::Get(c.name);
        // The clip is dereferenced right after this, so a missing one has to end the test here.
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->sampleRate(), engine::AudioSynth::DefaultSampleRate);
        EXPECT_GE(clip->length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
        // Summed as a double, since adding many small squares in a float would lose the later ones
        // to rounding.
        double energy = 0;
        float peak = 0;
        for (float s : clip->samples()) {
            energy += s * s;
            // Uses the absolute value, so that a negative swing beyond -1 counts as well.
            peak = std::max(peak, std::abs(s));
        }
        // This is the root mean square over the whole clip. Half the samples at 0.1 and half
        // silent give the root of 0.005, about 0.07, which passes. One loud click in a silent clip
        // would not, though its peak is high. An empty clip divides zero by zero, and the
        // resulting NaN fails the comparison too.
        EXPECT_GT(std::sqrt(energy / clip->sampleCount()), 0.02) << c.name;
        EXPECT_LE(peak, 1.0f) << c.name;
    }
}

// Every sound the game can ask for has its own entry and its own clip, so no two sounds are
// mistaken for each other.
TEST(GameContentSoundsTest, EverySoundHasOneEntryWithAClipOfItsOwn) {
    engine::TypeRegistry registry;
    const GameContent content(Authored, registry);
    std::map<SoundID, int> entries;
    std::set<std::string> clips;
    for (const AudioClipData& entry : content.AuthoredAudioConfigs().AudioClipDatas) {
        ++entries[entry.SoundID];
        EXPECT_TRUE(engine::AudioClipLibrary::Contains(entry.AudioClip)) << entry.AudioClip;
        // insert reports false in second when the name is already in the set, which is how a clip
        // used by two entries is found.
        EXPECT_TRUE(clips.insert(entry.AudioClip).second) << entry.AudioClip << " serves two sounds";
    }
    // Walks the enum and not the entries, so a sound without an entry is found too: operator[]
    // then adds it with a count of 0, which is not 1.
    for (const auto& named : engine::EnumInfoOf<SoundID>().Entries()) {
        const auto soundID = static_cast<SoundID>(named.value);
        if (soundID == SoundID::None) continue;
        EXPECT_EQ(entries[soundID], 1) << named.name;
    }
}

TEST(GameContentSoundsTest, ASoundFaultNamesTheFileAndTheJsonPath) {
    struct Case {
        std::string file;     // spoiled in content/configs
        std::string pointer;  // where
        nlohmann::json value;
        // Set to take the key out. Writing the null value instead would leave the key in the file,
        // which is a different fault.
        bool remove;
        std::string reported;
    };
    // Indices count from zero, so /0/layers/1 is the second layer of the first recipe. A duplicate
    // is reported at the later of the two entries: entry 2 is changed to Shoot, but the message
    // names entry 7, which holds that sound in the authored file.
    const Case cases[] = {
        {"sound_recipes.json", "/0/layers/0/wave", "Kazoo", false, "sound_recipes.json: /0/layers/0/wave"},
        {"sound_recipes.json", "/0/layers/1/duration", 60, false, "sound_recipes.json: /0/layers/1/duration"},
        {"sound_recipes.json", "/2/layers/0/volume", nullptr, true, "sound_recipes.json: /2/layers/0/volume"},
        {"sound_recipes.json", "/3/name", "shot", false, "sound_recipes.json: /3/name: a second recipe"},
        {"audio_configs.json", "/AudioClipDatas/1/AudioClip", "kazoo", false,
         "audio_configs.json: /AudioClipDatas/1/AudioClip: no sound recipe named \"kazoo\""},
        {"audio_configs.json", "/AudioClipDatas/2/SoundID", "Shoot", false,
         "audio_configs.json: /AudioClipDatas/7/SoundID: a second entry for the sound Shoot"},
    };
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sound_content_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        // Clears what the previous case or a broken-off run left behind. The copy below does not
        // overwrite, so a file already there would make it throw. Removing a folder that does not
        // exist is no error.
        std::filesystem::remove_all(folder);
        std::filesystem::copy(Authored, folder, std::filesystem::copy_options::recursive);
        nlohmann::json spoiled = engine::JsonFile::Read(folder / "configs" / c.file);
        const nlohmann::json::json_pointer pointer(c.pointer);
        if (c.remove) {
            // Splits the pointer into its parent and its last part: for /2/layers/0/volume the key
            // "volume" is erased from /2/layers/0. This form of erase takes a key, so the parent
            // has to be an object and not an array.
            spoiled[pointer.parent_pointer()].erase(pointer.back());
        } else {
            // This operator[] creates a key that is missing. When the content is rearranged, an
            // outdated pointer may therefore go unnoticed here and show up only as a wrong or
            // missing error further down.
            spoiled[pointer] = c.value;
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // GameContent reads it.
        std::ofstream(folder / "configs" / c.file) << spoiled.dump(2);
        engine::TypeRegistry registry;
        try {
            GameContent content(folder, registry);
            ADD_FAILURE() << c.pointer << " loaded";
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reported), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove_all(folder);
}

// Content that loads but would stop the game for good once it runs: a template the code makes by
// name, a level the level manager cannot drive, a layer the code finds by name, a speed or damage
// that cannot play, a place beyond any level. Each is refused at load, naming file and path.
TEST(GameContentTest, ContentThatWouldLockTheGameIsRefused) {
    struct Case {
        std::string file;     // spoiled, under the content folder
        std::string pointer;  // where; empty: the file is deleted
        nlohmann::json value;  // what is written there; Erased: the key is taken out
        std::string reported;
    };
    const std::string gameplay = "/children/7";
    // A discarded value is never written to a file as content, so it can mark "erase this key"
    // while null stays free as an ordinary value.
    const nlohmann::json Erased(nlohmann::json::value_t::discarded);
    // The report names the place where the fault is noticed, which may not be the spoiled file. A
    // level_01 without its components is reported at the entry in levels.json that uses it, and a
    // deleted template by its name. Where a whole array is written, as for /position, the path in
    // the report goes on to the element at fault, here index 2.
    const Case cases[] = {
        {"templates/MainPlayer.json", "", nullptr, "unknown template \"MainPlayer\""},
        {"templates/Bullet.json", "", nullptr, "unknown template \"Bullet\""},
        {"scenes/MainScene.json", gameplay + "/components/0/fields/mainPlayerControllerTemplate", Erased,
         "fields/mainPlayerControllerTemplate: missing required value"},
        {"scenes/MainScene.json", gameplay + "/components/0/fields/mainPlayerControllerTemplate", "Bullet",
         "fields/mainPlayerControllerTemplate: the root of \"Bullet\" has no MainPlayerController component"},
        {"templates/PetGun.json", "/components/0/fields/projectileTemplate", "MoneyPile",
         "PetGun.json: /components/0/fields/projectileTemplate: the root of \"MoneyPile\" has no Projectile component"},
        {"scenes/MainScene.json", gameplay + "/children/2/components/0/fields/highScoreSignTemplate", "Sign",
         "MainScene.json: " + gameplay + "/children/2/components/0/fields/highScoreSignTemplate: unknown template \"Sign\""},
        {"scenes/MainScene.json", gameplay + "/children/1/components/0/fields/environmentAssetTemplates/1", "Rock",
         "environmentAssetTemplates/1: unknown template \"Rock\""},
        {"scenes/MainScene.json", "/children/5/components/0/fields/PooledObjPairs/3/Template", "Coins",
         "PooledObjPairs/3/Template: unknown template \"Coins\""},
        {"scenes/MainScene.json", "/children/10/components/0/fields/fadingNotificationItems/0", "Toast",
         "fadingNotificationItems/0: unknown template \"Toast\""},
        {"levels/level_01.json", "/components", nlohmann::json::array(),
         "levels.json: /0/LevelTemplate: the root of \"level_01\" has no RunnerLevel component"},
        {"configs/layers.json", "/layers/8", "Player", "layers.json: /layers: no layer is named \"MainPlayer\""},
        {"configs/game_configs.json", "/SpeedBandSpeedUpMultiplier", 0, "/SpeedBandSpeedUpMultiplier: 0 is outside"},
        {"configs/game_configs.json", "/SpeedBandSlowDownMultiplier", -1, "/SpeedBandSlowDownMultiplier: -1 is outside"},
        {"configs/game_configs.json", "/MainPlayerRunnerForwardSpeed", 0, "/MainPlayerRunnerForwardSpeed: 0 is outside"},
        {"configs/game_configs.json", "/GunMinPowerDamage", -2, "/GunMinPowerDamage: -2 is outside"},
        {"levels/level_01.json", "/children/0/children/0/components/0/fields/points/1/position/2", 1e9,
         "points/1/position/2: 1000000000 is outside the range -10000 to 10000"},
        {"templates/Enemy.json", "/position", {0, 0, 1e18}, "Enemy.json: /position/2: 1E+18 is outside the range -1000000 to 1000000"},
    };
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("locking_content_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        // Adds the file and the pointer to each failure message of this pass, so the checks below
        // need not repeat them.
        SCOPED_TRACE(c.file + c.pointer);
        std::filesystem::remove_all(folder);
        std::filesystem::copy(Authored, folder, std::filesystem::copy_options::recursive);
        if (c.pointer.empty()) {
            // The value of such a case is not used, as there is no place to write it to.
            std::filesystem::remove(folder / c.file);
        } else {
            nlohmann::json spoiled = engine::JsonFile::Read(folder / c.file);
            const nlohmann::json::json_pointer pointer(c.pointer);
            // Has to be asked before the value is written, since the marker itself is not meant to
            // end up in the file.
            if (c.value.is_discarded()) {
                spoiled[pointer.parent_pointer()].erase(pointer.back());
            } else {
                spoiled[pointer] = c.value;
            }
            std::ofstream(folder / c.file) << spoiled.dump(2);
        }
        engine::TypeRegistry registry;
        try {
            GameContent content(folder, registry);
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reported), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove_all(folder);
}

// A theme a level names must exist, once, and dress the road with templates that exist.
TEST(GameContentThemesTest, AThemeFaultNamesTheFileAndTheJsonPath) {
    struct Case {
        std::string file;  // spoiled in content/configs
        std::string pointer;
        nlohmann::json value;
        std::string reported;
    };
    // The second theme takes the name of an earlier one, so the clash is reported at index 1. For
    // the wrong colour only the path is checked, not the wording after it.
    const Case cases[] = {
        {"levels.json", "/0/Theme", "Jungle", "levels.json: /0/Theme: no theme named \"Jungle\""},
        {"level_themes.json", "/1/name", "Meadow", "level_themes.json: /1/name: a second theme named \"Meadow\""},
        {"level_themes.json", "/2/environmentAssetTemplates/0", "Decoration_Cactus",
         "level_themes.json: /2/environmentAssetTemplates/0: no template named \"Decoration_Cactus\""},
        {"level_themes.json", "/0/skyboxColorTop", "blue", "level_themes.json: /0/skyboxColorTop"},
    };
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("theme_content_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::copy(Authored, folder, std::filesystem::copy_options::recursive);
        nlohmann::json spoiled = engine::JsonFile::Read(folder / "configs" / c.file);
        // Writes over the authored value in place. No case here removes a key, so the branch for
        // erasing is not needed.
        spoiled[nlohmann::json::json_pointer(c.pointer)] = c.value;
        std::ofstream(folder / "configs" / c.file) << spoiled.dump(2);
        engine::TypeRegistry registry;
        try {
            GameContent content(folder, registry);
            ADD_FAILURE() << c.file << c.pointer << " loaded";
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reported), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
