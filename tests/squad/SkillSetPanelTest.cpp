// The skill set panel: one item per slot of the main gun showing the active skills in the tier's
// colours, shown at once after a mini game and rolled like a slot machine after a shuffle.

#include "SquadTestScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigame/ChipCard.h"
#include "squad/SkillSetPanel.h"
#include "squad/SkillSetPanelItem.h"
#include "squad/SkillSetPanelItemContent.h"
#include "ui/ImageDoubleColor.h"

#include <gtest/gtest.h>

namespace {

using squad_test::SquadTest;

// The fixture puts the character, a skill manager and a panel under a canvas into one scene, and
// ties the panel to the manager. Tests change the manager's skills by card requests or by a
// shuffle, then read the result off the panel's items: how many there are, whether they roll and
// which tile rests at the centre. Skills activated before Prepare show at rest, while a shuffle
// replaces the items with new ones that roll to their skill.
class SkillSetPanelTest : public SquadTest {
protected:
    SkillSetPanelTest() : player(MakePlayer()), skills(MakeSkillManager(player)) {
        engine::GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject* built = squad_test::Templates().Instantiate("SkillSetPanel", scene, &canvas.transform());
        panel = built ? built->GetComponent<SkillSetPanel>() : nullptr;
        EXPECT_NE(panel, nullptr);
        panel->Initialize(skills);
    }

    // Raises one request per key, then activates them together. The order of the keys becomes the
    // order of the active skills, so the first key lands in item 0. Each key must exist in the
    // loaded configuration, because Skill dereferences what it finds.
    void Activate(std::initializer_list<const char*> keys) {
        for (const char* key : keys) ChipCard::OnSkillActivateRequested.Raise(Skill(key));
        skills.ActivateSkills(false);
    }
    // The tile resting at the item's centre, or null when none is shown there.
    static SkillSetPanelItemContent* CentreTile(const SkillSetPanelItem& item) {
        for (int i = 0; i < SkillSetPanelItem::TotalContentCount; ++i) {
            SkillSetPanelItemContent* tile = item.Content(i);
            // A hidden tile does not count even when it lies at the centre, which is how an empty
            // slot gives null. A visible one counts when it is less than 0.5 units from the rest
            // position.
            if (tile && tile->gameObject().activeSelf() &&
                glm::length(tile->Rect().anchoredPosition() - item.RestPosition(SkillSetPanelItem::CenterContentIndex)) < 0.5f) {
                return tile;
            }
        }
        return nullptr;
    }
    // Looks the item up on each call, because a shuffle rebuilds the items and a reference kept
    // across it would dangle.
    SkillSetPanelItem& Item(std::size_t i) const { return *panel->Items()[i]; }

    // Declared before the skill manager because members are initialised in this order and
    // MakeSkillManager needs the player.
    MainPlayerController& player;
    SkillManager& skills;
    SkillSetPanel* panel = nullptr;
};

TEST_F(SkillSetPanelTest, ShowsOneItemPerSlotWithTheActiveSkillsAtOnce) {
    Activate({"fireBulletSkill", "bulletSizeSkill"});
    panel->Prepare();
    ASSERT_EQ(panel->Items().size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(Item(i).IsRolling()) << "after a mini game the skills show without a roll";
        SkillSetPanelItemContent* tile = CentreTile(Item(i));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->Skill(), skills.ActiveSkills()[i]);
    }
    EXPECT_EQ(CentreTile(Item(2)), nullptr) << "the third slot is empty";

    const SkillSetPanelItemContent& fire = *CentreTile(Item(0));
    EXPECT_EQ(fire.skillTitleText->text(), "Fire Bullets");
    // The expected colours come from the table the base fixture fills: entry 2 is (0.6, 0.3, 0.9)
    // and entry 0, used for the Common skill below, is (0.5, 0.6, 0.7).
    EXPECT_EQ(fire.backgroundImage->color(), configs.CardMaterials[2]) << "Epic is the third card colour";
    EXPECT_EQ(fire.backgroundImage->secondaryColor, fire.backgroundSecondaryImage->color()) << "blends into its band";
    EXPECT_NE(fire.skillIcon->sprite(), nullptr);
    EXPECT_EQ(CentreTile(Item(1))->backgroundImage->color(), configs.CardMaterials[0]) << "Common";
}

TEST_F(SkillSetPanelTest, AShuffleRebuildsTheItemsAndRollsEveryFilledOneToItsNewSkill) {
    Activate({"criticalBulletSkill", "fireRateSkill"});
    panel->Prepare();
    // A Ref can still be asked whether its object lives after the rebuild, which a plain pointer
    // could not tell.
    const engine::Ref<SkillSetPanelItem> before = panel->Items()[0];
    skills.ShuffleSkills(0);
    Step();
    EXPECT_FALSE(before.alive()) << "every change rebuilds the items";
    ASSERT_EQ(panel->Items().size(), 3u);
    // Two skills were active and the shuffle leaves three, so this time no item is empty and all
    // of them must roll.
    ASSERT_EQ(skills.ActiveSkills().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Item(i).IsRolling()) << i;
        EXPECT_GE(Item(i).RollStepCount(), 9) << i;
        EXPECT_LE(Item(i).RollStepCount(), 11) << i;
        EXPECT_EQ(Item(i).PreviousSkill(), nullptr) << "fresh items roll from nothing";
    }
    // Half a second falls inside the roll; the further 2.5 seconds below bring the total to three,
    // by which time every item has stopped.
    Run(0.5f);
    int shown = 0;
    for (int i = 0; i < SkillSetPanelItem::TotalContentCount; ++i) shown += Item(0).Content(i)->gameObject().activeSelf();
    EXPECT_GE(shown, 2) << "skills slide through the item while it rolls";
    Run(2.5f);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Item(i).IsRolling()) << i;
        SkillSetPanelItemContent* tile = CentreTile(Item(i));
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_EQ(tile->Skill(), skills.ActiveSkills()[i]) << "the roll ends on the new skill";
    }
}

TEST_F(SkillSetPanelTest, AnEmptyPositionAfterAShuffleShowsNothingAndDoesNotRoll) {
    panel->Prepare();
    skills.ShuffleSkills(0);
    // With nothing active beforehand the same shuffle yields a single skill, which leaves the
    // second and third items without one.
    ASSERT_EQ(skills.ActiveSkills().size(), 1u);
    EXPECT_TRUE(Item(0).IsRolling());
    EXPECT_FALSE(Item(1).IsRolling());
    EXPECT_FALSE(Item(2).IsRolling());
    Run(3.0f);
    EXPECT_EQ(CentreTile(Item(1)), nullptr);
    EXPECT_EQ(CentreTile(Item(0))->Skill()->tier, SkillTier::Common);
}

TEST_F(SkillSetPanelTest, UnloadingRemovesEveryItem) {
    Activate({"rangeSkill"});
    panel->Prepare();
    panel->Unload();
    Step();
    EXPECT_TRUE(panel->Items().empty());
    // The scene is searched as well as the panel's list, so an item dropped from the list but left
    // alive would be caught.
    EXPECT_TRUE(scene.FindObjectsOfType<SkillSetPanelItem>().empty());
}

}  // namespace
