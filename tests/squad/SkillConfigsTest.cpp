// Loading the skill configuration: the shipped asset, and the faults a hand edit can make.

#include "SquadTestScene.h"

#include "engine/content/ContentError.h"
#include "engine/reflect/LogCapture.h"
#include "engine/ui/SpriteAtlas.h"
#include "squad/skills/MultiBulletFormationSkill.h"
#include "squad/skills/MultiMainGunSkill.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>

namespace {

using squad_test::SquadTest;

// JSON text is turned into a skill configuration through a temporary file, since the loader takes
// a path. One helper returns the loaded configuration and the other turns a content error into its
// message, so a table of faulty texts can be checked in a loop. The shipped asset is loaded
// directly from the content folder. An entry that is absent is only logged, whereas one that is
// present but faulty raises an error.
class SkillConfigsTest : public SquadTest {
protected:
    std::unique_ptr<SkillConfigs> Load(const std::string& json) {
        // The process id keeps test processes running side by side from writing to the same file.
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("volleyrun_skill_configs_" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file. Opening it also empties the file, so no text of an
        // earlier case remains.
        std::ofstream(file) << json;
        auto loaded = SkillConfigs::LoadAuthored(file, squad_test::Registry());
        std::filesystem::remove(file);
        return loaded;
    }
    // The error a faulty file gives, or "" when it loads.
    std::string ErrorOf(const std::string& json) {
        try {
            Load(json);
        } catch (const engine::ContentError& error) {
            // Other kinds of exception are not caught and fail the test.
            return error.what();
        }
        return "";
    }
};

TEST_F(SkillConfigsTest, TheShippedAssetConfiguresEverySkillWithANameAnIconAndATier) {
    // This local hides the fixture's member of the same name for the rest of the test.
    auto configs = SkillConfigs::LoadAuthored(squad_test::ContentFolder() / "configs" / "skill_configs.json",
                                              squad_test::Registry());
    const std::vector<SkillBase*> all = configs->AllSkills();
    // Entries without a skill are left out of the list, so this size means that none is missing.
    // It also lets index i stand for entry i in the loop below.
    ASSERT_EQ(all.size(), SkillConfigs::EntryCount);
    std::set<std::string> names;
    std::set<SkillTier> tiers;
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->ConfigKey(), SkillConfigs::EntryKey(i));
        EXPECT_NE(engine::SpriteAtlas::Instance().Find(all[i]->icon), nullptr) << all[i]->icon;
        EXPECT_NE(all[i]->tier, SkillTier::None) << all[i]->name;
        names.insert(all[i]->name);
        tiers.insert(all[i]->tier);
    }
    EXPECT_EQ(names.size(), all.size()) << "every skill has its own name";
    EXPECT_EQ(tiers.size(), 4u) << "every chip tier has skills";
    EXPECT_EQ(configs->tripleGunSkill->totalMainGunCount, 3);
    EXPECT_EQ(configs->multiBulletSkill->formationOffsets.size(), 5u);
    EXPECT_FLOAT_EQ(configs->MultiMuzzleTotalArcAngle, 20.0f);
}

TEST_F(SkillConfigsTest, FaultsNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each text holds one fault: an unregistered class, a class that does not fit the entry, an
    // unknown tier, a missing name, a missing type, or a key nobody knows, inside a skill or at
    // the top level.
    const Case cases[] = {
        {R"({"fireBulletSkill": {"type": "LaserSkill", "name": "Laser", "tier": "Epic"}})",
         "/fireBulletSkill/type: no skill class is registered as \"LaserSkill\""},
        {R"({"dualGunSkill": {"type": "FireBulletSkill", "name": "Fire", "tier": "Epic"}})",
         "/dualGunSkill/type: FireBulletSkill is not a MultiMainGunSkill"},
        {R"({"fireBulletSkill": {"type": "FireBulletSkill", "name": "Fire", "tier": "Mythic"}})", "/fireBulletSkill/tier"},
        {R"({"fireBulletSkill": {"type": "FireBulletSkill", "tier": "Epic"}})", "/fireBulletSkill/name"},
        {R"({"fireBulletSkill": {"name": "Fire"}})", "/fireBulletSkill/type"},
        {R"({"fireBulletSkill": {"type": "FireBulletSkill", "name": "Fire", "tier": "Epic", "damage": 5}})",
         "/fireBulletSkill/damage"},
        {R"({"MultiMuzzleTotalArc": 20})", "/MultiMuzzleTotalArc"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.json);
        // A text that loads without error gives an empty string, in which neither search finds
        // anything, so a fault that goes unnoticed fails here too.
        EXPECT_NE(error.find("volleyrun_skill_configs_"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(SkillConfigsTest, AnEmptyAssetPlaysOnWithoutSkills) {
    engine::testing::LogCapture log;
    // The fixture keeps ownership, while the manager below gets a raw pointer. The configuration
    // is therefore replaced before the manager is made.
    skillConfigs = Load("{}");
    EXPECT_TRUE(skillConfigs->AllSkills().empty());
    EXPECT_TRUE(log.Contains("/fireBulletSkill: no skill configured"));
    MainPlayerController& player = MakePlayer();
    auto& skills = scene.CreateGameObject("SkillManager").AddComponent<SkillManager>();
    skills.skillConfigs = skillConfigs.get();
    skills.Initialize();
    skills.Prepare(player);
    EXPECT_TRUE(log.Contains("holds no skill"));
    EXPECT_EQ(skills.GetRandomSkillWithTier(SkillTier::Rare), nullptr);
    // With no skill to draw, the shuffle must finish with nothing active, and the squad keeps its
    // single gun.
    skills.ShuffleSkills(1);
    EXPECT_TRUE(skills.ActiveSkills().empty());
    EXPECT_EQ(Squad(player).ActiveMainGuns().size(), 1u);
}

}  // namespace
