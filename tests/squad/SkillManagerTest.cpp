// The skill manager over the shipped skill configuration: card requests against the main
// gun's slots, draws by tier with the repeat rule, the shuffle of a shuffle gate, and the row
// of guns rebuilt from the active skills.

#include "SquadTestScene.h"

#include "engine/core/Random.h"
#include "engine/reflect/LogCapture.h"
#include "minigame/ChipCard.h"
#include "squad/PetGunController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using squad_test::SquadTest;

// The tests take the manager through its cycle: card events put skills on a ready list limited by
// the gun's slots, activation moves that list to the active skills, and the active skills shape
// the row of guns and the bullets. Draws by tier keep a separate list of collected skills, which
// entering the mini game or unloading empties. The fixture records the events for both lists, so
// tests can check how often they were raised and with which flag. Draws are random, so most checks
// concern tiers and distinctness instead of particular skills.
class SkillManagerTest : public SquadTest {
protected:
    SkillManagerTest() : player(MakePlayer()), skills(MakeSkillManager(player)) {
        // Subscribing comes after the manager is set up, so events from the setup itself are not
        // recorded.
        skills.OnReadyToUseSkillCountUpdated.Subscribe([this](bool canActivate) { readyUpdates.push_back(canActivate); });
        skills.OnActiveSkillsChanged.Subscribe([this](bool fromShuffle) { activeChanges.push_back(fromShuffle); });
    }

    std::vector<SkillBase*> OfTier(SkillTier tier) const {
        std::vector<SkillBase*> found;
        for (SkillBase* skill : skills.AllSkills()) {
            if (skill->tier == tier) found.push_back(skill);
        }
        return found;
    }
    void MakeActive(std::initializer_list<const char*> keys) {
        // The request travels through the same event as a tapped card, so the slot limit holds
        // here too: keys beyond the free slots are ignored.
        for (const char* key : keys) ChipCard::OnSkillActivateRequested.Raise(Skill(key));
        // The flag comes back in the change event as its "from a shuffle" value.
        skills.ActivateSkills(false);
    }
    std::vector<SkillTier> ActiveTiers() const {
        std::vector<SkillTier> tiers;
        for (const SkillBase* skill : skills.ActiveSkills()) tiers.push_back(skill->tier);
        // The order of the active skills is left out of the comparison; the expected lists are
        // sorted the same way.
        std::sort(tiers.begin(), tiers.end());
        return tiers;
    }
    static bool AllDifferent(const std::vector<SkillBase*>& list) {
        return std::set<SkillBase*>(list.begin(), list.end()).size() == list.size();
    }

    MainPlayerController& player;
    SkillManager& skills;
    std::vector<bool> readyUpdates;
    std::vector<bool> activeChanges;
};

TEST_F(SkillManagerTest, KnowsTheSeventeenConfiguredSkillsInOrder) {
    ASSERT_EQ(skills.AllSkills().size(), 17u);
    // Checking the first and the last key is enough to notice a list that is reversed or has lost
    // an end.
    EXPECT_EQ(skills.AllSkills().front()->ConfigKey(), "bulletSizeSkill");
    EXPECT_EQ(skills.AllSkills().back()->ConfigKey(), "multiBulletSkill");
    for (const SkillBase* skill : skills.AllSkills()) EXPECT_TRUE(skill->IsInitialized()) << skill->name;
    EXPECT_EQ(SkillConfigs::Instance(), skillConfigs.get());
    EXPECT_EQ(skills.TotalSlotCount(), 3);
    EXPECT_EQ(SkillManager::SkillTiers().size(), 5u);
}

TEST_F(SkillManagerTest, CardsFillTheReadyListUpToTheMainGunsSlots) {
    ChipCard::OnSkillActivateRequested.Raise(Skill("fireBulletSkill"));
    ChipCard::OnSkillActivateRequested.Raise(Skill("fireBulletSkill"));
    ChipCard::OnSkillActivateRequested.Raise(Skill("rangeSkill"));
    ChipCard::OnSkillActivateRequested.Raise(Skill("damageSkill"));
    ChipCard::OnSkillActivateRequested.Raise(Skill("explosionSkill"));
    // The flag tells whether a slot is still free. Three slots take fire, range and damage, so the
    // third update is false; the repeated fire and the fourth skill raise nothing.
    EXPECT_EQ(readyUpdates, (std::vector<bool>{true, true, false})) << "the same skill twice and a fourth are ignored";
    EXPECT_EQ(skills.ReadyToUseSkills().size(), 3u);
    ChipCard::OnSkillDeactivateRequested.Raise(Skill("explosionSkill"));
    // Taking range back frees a slot and raises true. The request for the explosion just before
    // raises nothing, since it was never on the ready list.
    ChipCard::OnSkillDeactivateRequested.Raise(Skill("rangeSkill"));
    EXPECT_EQ(readyUpdates.back(), true);
    EXPECT_EQ(readyUpdates.size(), 4u) << "a skill that is not ready is not taken back";

    skills.ActivateSkills(false);
    EXPECT_TRUE(skills.ReadyToUseSkills().empty());
    ASSERT_EQ(skills.ActiveSkills().size(), 2u);
    EXPECT_EQ(skills.ActiveSkills()[0], &Skill("fireBulletSkill"));
    EXPECT_TRUE(Skill("damageSkill").IsActive());
    EXPECT_EQ(activeChanges, (std::vector<bool>{false}));
}

TEST_F(SkillManagerTest, ChipsOfATierGiveEverySkillOfItOnceBeforeAnyRepeats) {
    for (SkillTier tier : {SkillTier::Common, SkillTier::Rare, SkillTier::Epic, SkillTier::Legendary}) {
        const std::vector<SkillBase*> ofTier = OfTier(tier);
        ASSERT_FALSE(ofTier.empty());
        std::vector<SkillBase*> drawn;
        // As many draws as the tier has skills must use up the whole tier; one more draw then has
        // to fall back on a skill already collected.
        for (std::size_t i = 0; i < ofTier.size(); ++i) drawn.push_back(skills.GetRandomSkillWithTier(tier));
        EXPECT_TRUE(AllDifferent(drawn)) << static_cast<int>(tier);
        for (SkillBase* skill : drawn) EXPECT_EQ(skill->tier, tier);
        SkillBase* repeat = skills.GetRandomSkillWithTier(tier);
        EXPECT_NE(std::find(ofTier.begin(), ofTier.end(), repeat), ofTier.end()) << "then any skill of the tier";
    }
    skills.OnEnteredMiniGame();
    EXPECT_TRUE(skills.CollectedSkills().empty());
}

TEST_F(SkillManagerTest, TheSameSeedDrawsTheSameSkills) {
    auto draws = [this] {
        engine::Random::Seed(42);
        // Seeding alone is not enough: the skills collected by the first run would be excluded
        // from the second and change its result.
        skills.OnEnteredMiniGame();
        std::vector<SkillBase*> drawn;
        for (int i = 0; i < 8; ++i) drawn.push_back(skills.GetRandomSkillWithTier(SkillTier::Common));
        return drawn;
    };
    EXPECT_EQ(draws(), draws());
}

TEST_F(SkillManagerTest, ATierWithoutSkillsGivesNoneWithAWarning) {
    engine::testing::LogCapture log;
    EXPECT_EQ(skills.GetRandomSkillWithTier(SkillTier::None), nullptr);
    EXPECT_TRUE(log.Contains("no configured skill has the tier None"));
    // A failed draw must not leave an entry in the collected list.
    EXPECT_TRUE(skills.CollectedSkills().empty());
}

TEST_F(SkillManagerTest, ADrawnListNeverHoldsASkillTwice) {
    const std::vector<SkillBase*> legendary = skills.GetRandomSkillListWithTiers(
        {SkillTier::Legendary, SkillTier::Legendary, SkillTier::Legendary, SkillTier::Legendary, SkillTier::None});
    // There are four requests for this tier, so the sizes can agree only while the tier holds four
    // skills or fewer.
    EXPECT_EQ(legendary.size(), OfTier(SkillTier::Legendary).size()) << "a tier with no skill left adds nothing";
    EXPECT_TRUE(AllDifferent(legendary));
}

TEST_F(SkillManagerTest, AShuffleRerollsEverySlotAtItsTierAndRaisesTheLowest) {
    struct Case {
        const char* name;
        std::vector<const char*> active;
        int level;
        std::vector<SkillTier> expected;  // sorted
    };
    // The expected tiers follow from level + 1 steps, each filling a free slot with a Common skill
    // or, with all slots full, raising the lowest tier by one. Common and Rare at level 1: the
    // first step adds a Common, the second raises one Common to Rare, giving Common, Rare, Rare.
    // Three Legendary skills have nothing left to raise.
    const std::vector<Case> cases = {
        {"rare and common, level 0", {"criticalBulletSkill", "fireRateSkill"}, 0,
         {SkillTier::Common, SkillTier::Common, SkillTier::Rare}},
        {"three legendary", {"explosionSkill", "tripleGunSkill", "multiBulletSkill"}, 0,
         {SkillTier::Legendary, SkillTier::Legendary, SkillTier::Legendary}},
        {"nothing active", {}, 0, {SkillTier::Common}},
        {"nothing active, level 1", {}, 1, {SkillTier::Common, SkillTier::Common}},
        {"common and rare, level 1", {"damageSkill", "piercingBulletSkill"}, 1,
         {SkillTier::Common, SkillTier::Rare, SkillTier::Rare}},
    };
    for (const Case& c : cases) {
        skills.DeactivateActiveSkills();
        for (const char* key : c.active) ChipCard::OnSkillActivateRequested.Raise(Skill(key));
        skills.ActivateSkills(false);
        // The activation above has raised an event of its own. Clearing it lets the check below
        // show that a shuffle raises exactly one, although it replaces several skills.
        activeChanges.clear();
        skills.ShuffleSkills(c.level);
        EXPECT_EQ(ActiveTiers(), c.expected) << c.name;
        EXPECT_TRUE(AllDifferent(skills.ActiveSkills())) << c.name;
        EXPECT_EQ(activeChanges, (std::vector<bool>{true})) << c.name;
    }
}

TEST_F(SkillManagerTest, TheRowOfGunsComesFromTheActiveSkillsInAnyOrder) {
    SquadManager& squad = Squad(player);
    struct Case {
        std::vector<const char*> active;
        std::size_t guns;
        std::vector<float> angles;
        std::size_t offsets;
    };
    // Gun and fan skills do not add up: dual and triple guns give three guns and not five, in
    // either order. The two bullet formations do combine, into four offsets.
    const std::vector<Case> cases = {
        {{}, 1, {}, 0},
        {{"dualGunSkill", "tripleGunSkill"}, 3, {}, 0},
        {{"tripleGunSkill", "dualGunSkill"}, 3, {}, 0},
        {{"doubleFireSkill"}, 1, {-10, 10}, 0},
        {{"doubleFireSkill", "tripleFireSkill"}, 1, {-10, 0, 10}, 0},
        {{"tripleFireSkill", "doubleFireSkill"}, 1, {-10, 0, 10}, 0},
        {{"dualBulletSkill", "stackBulletSkill", "dualGunSkill"}, 2, {}, 4},
    };
    for (const Case& c : cases) {
        skills.DeactivateActiveSkills();
        for (const char* key : c.active) skills.GiveSkill(Skill(key));
        ASSERT_EQ(squad.ActiveMainGuns().size(), c.guns);
        // All guns share one stats object, so a change to the squad's stats reaches the whole row.
        for (const auto& gun : squad.ActiveMainGuns()) EXPECT_EQ(gun->projectileThrower->Stats(), squad.Stats());
        int volleys = 0;
        std::size_t bullets = 0;
        squad.OnPrepareToShoot.Subscribe([&](ProjectileThrower&) { ++volleys; });
        squad.OnShoot.Subscribe([&](ProjectileThrower&, Projectile&) { ++bullets; });
        player.SetActiveState(true);
        Run(0.26f);
        player.SetActiveState(false);
        // The callbacks hold references to counters that end with this round of the loop, so they
        // must be gone before the next.
        squad.OnPrepareToShoot.Clear();
        squad.OnShoot.Clear();
        ASSERT_GT(volleys, 0);
        // Each gun raises its own prepare event, so the number of guns cancels out. A volley has
        // one bullet per angle and offset, and an empty list counts as one: three angles without
        // offsets give 3 * 1 = 3.
        EXPECT_EQ(bullets / static_cast<std::size_t>(volleys),
                  std::max<std::size_t>(c.angles.size(), 1) * std::max<std::size_t>(c.offsets, 1));
    }
    // The formation offsets are in units of the interval.
    skills.DeactivateActiveSkills();
    skills.GiveSkill(Skill("dualBulletSkill"));
    std::vector<glm::vec3> fired;
    squad.OnShoot.Subscribe([&](ProjectileThrower& gun, Projectile& p) {
        // Positions are taken in the gun's own frame, so the spacing does not depend on where the
        // gun stands or points.
        fired.push_back(gun.transform().InverseTransformPoint(p.transform().position()));
    });
    player.SetActiveState(true);
    Run(0.26f);
    ASSERT_GE(fired.size(), 2u);
    EXPECT_NEAR(fired[1].x - fired[0].x, 0.4f, 1e-3f);
}

TEST_F(SkillManagerTest, DeactivationAndUnloadLeaveOneGunAndEmptyLists) {
    MakeActive({"tripleGunSkill", "damageSkill"});
    const float boosted = Squad(player).Stats()->Power.FinalPercent();
    skills.DeactivateActiveSkills();
    EXPECT_EQ(Squad(player).ActiveMainGuns().size(), 1u);
    EXPECT_FALSE(Skill("damageSkill").IsActive());
    EXPECT_FLOAT_EQ(Squad(player).Stats()->Power.FinalPercent(), boosted - 2.0f);
    MakeActive({"dualGunSkill"});
    // This draw puts something in the collected list, so that finding it empty after the unload
    // means something.
    skills.GetRandomSkillWithTier(SkillTier::Rare);
    skills.Unload();
    EXPECT_TRUE(skills.ActiveSkills().empty());
    EXPECT_TRUE(skills.CollectedSkills().empty());
    EXPECT_EQ(Squad(player).ActiveMainGuns().size(), 1u);

    MakeActive({"dualGunSkill"});
    // Unlike DeactivateActiveSkills, this empties the list without rebuilding the row, so both
    // guns of the dual gun skill remain.
    skills.DeactivateAllSkills();
    EXPECT_TRUE(skills.ActiveSkills().empty());
    EXPECT_EQ(Squad(player).ActiveMainGuns().size(), 2u) << "the row stays as it was";
}

TEST_F(SkillManagerTest, OnlyActiveSkillsSeeTheBullets) {
    MakeActive({"piercingBulletSkill"});
    std::vector<bool> piercing;
    Squad(player).OnShoot.Subscribe([&](ProjectileThrower&, Projectile& p) { piercing.push_back(p.IsPiercing()); });
    player.SetActiveState(true);
    Run(0.1f);
    ASSERT_FALSE(piercing.empty());
    EXPECT_TRUE(piercing.back());
    skills.DeactivateActiveSkills();
    // The player keeps shooting throughout. The count shows that at least one bullet was fired
    // after the skill was switched off, so the last entry is not an old piercing one.
    const std::size_t before = piercing.size();
    Run(0.5f);
    ASSERT_GT(piercing.size(), before);
    EXPECT_FALSE(piercing.back());
}

}  // namespace
