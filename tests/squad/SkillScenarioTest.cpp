// The whole game headless on a straight test level: a shuffle gate's reroll reaches the active
// skills, the row of guns and the skill set panel on the gameplay screen, and the debug panel
// gives any skill.

#include "game/GameplayController.h"
#include "game/MainSceneHarness.h"
#include "engine/services/DebugOptionsService.h"
#include "runner/MainPlayerController.h"
#include "squad/SkillManager.h"
#include "squad/SkillSetPanel.h"
#include "squad/SkillSetPanelItem.h"
#include "squad/SquadManager.h"

#include <gtest/gtest.h>

namespace {

using test::MainSceneHarness;

// The fixture starts a headless game on a test level, reaches the menu, starts gameplay and steps
// five frames before it looks up the controllers and the panel. The tests then change the skills
// through a gate event or a debug option. They compare what the skill manager lists as active with
// the guns in the row and the items on the panel. The pointers are borrowed from the harness, so
// they are valid only while it lives.
class SkillScenarioTest : public ::testing::Test {
protected:
    SkillScenarioTest() : game(test::ContentWithTestLevel(400.0f)) {
        EXPECT_TRUE(game.built);
        EXPECT_TRUE(game.ReachMenu());
        game.Game().StartGameplay();
        game.Frames(5);
        gameplay = game.Game().gameplayController.get();
        skills = gameplay->skillManager.get();
        player = gameplay->MainPlayerController();
        panel = game.scene->FindObjectOfType<SkillSetPanel>();
    }

    MainSceneHarness game;
    GameplayController* gameplay = nullptr;
    SkillManager* skills = nullptr;
    MainPlayerController* player = nullptr;
    SkillSetPanel* panel = nullptr;
};

TEST_F(SkillScenarioTest, AShuffleGateRerollsTheSkillsAndThePanelRolls) {
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Items().size(), 3u) << "one item per slot of the main gun";
    EXPECT_TRUE(skills->ActiveSkills().empty());

    player->OnEnteredShuffleGate.Raise(1);  // what a levelled-up shuffle gate raises
    ASSERT_EQ(skills->ActiveSkills().size(), 2u);
    game.Frames(2);
    ASSERT_EQ(panel->Items().size(), 3u);
    // Two skills for three slots: the first two items have something to roll to, the third stays
    // empty and still.
    EXPECT_TRUE(panel->Items()[0]->IsRolling());
    EXPECT_TRUE(panel->Items()[1]->IsRolling());
    EXPECT_FALSE(panel->Items()[2]->IsRolling());
    game.Frames(200);
    EXPECT_FALSE(panel->Items()[0]->IsRolling());
    EXPECT_EQ(panel->Items()[0]->ActiveSkill(), skills->ActiveSkills()[0]);

    // Copied by value, so the second raise cannot alter the list that the comparison is made
    // against.
    const std::vector<SkillBase*> first = skills->ActiveSkills();
    player->OnEnteredShuffleGate.Raise(0);
    EXPECT_NE(skills->ActiveSkills(), first) << "every slot rerolled";
}

TEST_F(SkillScenarioTest, TheDebugPanelGivesAnySkill) {
    engine::DebugOptionsService* debug = engine::DebugOptionsService::Active();
    ASSERT_NE(debug, nullptr);
    EXPECT_EQ(debug->OptionsIn("Skills").size(), 17u + 2u);
    ASSERT_TRUE(debug->Invoke("Give tripleGunSkill"));
    ASSERT_TRUE(debug->Invoke("Give fireBulletSkill"));
    // The two gifts together bring the row from one gun to three, and removing the skills below
    // brings it back to one.
    EXPECT_EQ(player->squadManager()->ActiveMainGuns().size(), 3u);
    ASSERT_EQ(skills->ActiveSkills().size(), 2u);
    game.Frames(60);
    int bullets = 0;
    for (const auto& gun : player->squadManager()->ActiveMainGuns()) bullets += static_cast<int>(gun->projectileThrower->ProjectileCount());
    // The sum runs over three guns, so 3 would be one bullet apiece.
    EXPECT_GT(bullets, 3) << "all three guns fire while the character runs";
    ASSERT_TRUE(debug->Invoke("RemoveAllSkills"));
    EXPECT_TRUE(skills->ActiveSkills().empty());
    EXPECT_EQ(player->squadManager()->ActiveMainGuns().size(), 1u);
}

}  // namespace
