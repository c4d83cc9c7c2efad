// The row of guns the character carries: its count and centred layout, clones firing with the
// main gun's stats, the shared muzzle lists, the four relayed events, the recoil, the chip-card
// slots, and the guns switching with the character and the gameplay stage.

#include "SquadTestScene.h"

#include "combat/ProjectileThrower.h"
#include "minigame/ChipCard.h"
#include "squad/GunSlotHandler.h"
#include "squad/PetGunController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using squad_test::SquadTest;

// The fixture takes the shipped character on a straight road and the squad it carries. Tests
// change the row through the squad (gun count, muzzle lists, stats) or through the character
// (active state, gameplay stage), run some frames, and read the guns or count events in subscribed
// lambdas. The main gun is the first of the row and stays through every change of count, while
// clones join and leave and fire with its stats object. Guns fire only while the character is
// active, so the firing tests call SetActiveState(true) before stepping.
class SquadManagerTest : public SquadTest {
protected:
    SquadManagerTest() : player(MakePlayer()), squad(Squad(player)) {}

    // Reads the target positions rather than the transforms, so a new layout can be checked right
    // after the count changes, with no frame run.
    std::vector<float> RowX() const {
        std::vector<float> xs;
        for (const auto& gun : squad.ActiveMainGuns()) xs.push_back(gun->TargetLocalPosition().x);
        return xs;
    }

    MainPlayerController& player;
    SquadManager& squad;
};

TEST_F(SquadManagerTest, TheCharacterStartsWithTheMainGunAlone) {
    ASSERT_TRUE(squad.IsInitialized());
    ASSERT_EQ(squad.ActiveMainGuns().size(), 1u);
    // The main gun is element 0 of the row itself, not an extra gun kept beside it.
    EXPECT_EQ(squad.MainPetGunController(), squad.ActiveMainGuns()[0].get());
    EXPECT_EQ(squad.MainProjectileThrower(), squad.MainPetGunController()->projectileThrower.get());
    EXPECT_FLOAT_EQ(squad.PetGunSpacing(), configs.MainGunSpacing);
    EXPECT_EQ(squad.MainPetGunController()->TotalSlotCount(), 3);
    EXPECT_EQ(squad.MainPetGunController()->transform().parent(), &squad.transform());
}

TEST_F(SquadManagerTest, TheRowIsCentredAndLaidOutAgainForEveryCount) {
    struct Case {
        int count;
        std::vector<float> xs;
    };
    // Gun i of n sits at (i - (n - 1) / 2) times the spacing, here 0.75: two guns give -0.375 and
    // 0.375, three give -0.75, 0 and 0.75. The cases run on one squad, so the last one also shows
    // the main gun moving back to the centre when the row shrinks.
    for (const Case& c : {Case{2, {-0.375f, 0.375f}}, Case{3, {-0.75f, 0.0f, 0.75f}}, Case{1, {0.0f}}}) {
        squad.SetMainGunCount(c.count);
        const std::vector<float> xs = RowX();
        ASSERT_EQ(xs.size(), c.xs.size()) << c.count;
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-5f) << c.count << " gun " << i;
    }
}

TEST_F(SquadManagerTest, CountsBelowOneChangeNothingAndTheMainGunAlwaysStays) {
    PetGunController* main = squad.MainPetGunController();
    squad.SetMainGunCount(3);
    // Zero and negative counts are ignored rather than raised to one: the row still holds three
    // guns afterwards.
    squad.SetMainGunCount(0);
    squad.SetMainGunCount(-2);
    EXPECT_EQ(squad.ActiveMainGuns().size(), 3u);
    squad.SetMainGunCount(1);
    ASSERT_EQ(squad.ActiveMainGuns().size(), 1u);
    EXPECT_EQ(squad.ActiveMainGuns()[0].get(), main);
    squad.SetMainGunCount(3);
    squad.KillAllPetGuns();
    ASSERT_EQ(squad.ActiveMainGuns().size(), 1u);
    EXPECT_EQ(squad.ActiveMainGuns()[0].get(), main);
    EXPECT_EQ(squad.GunCount(), 3u) << "the clones wait in the pool, hidden";
}

TEST_F(SquadManagerTest, ClonesFireWithTheMainGunsStatsObject) {
    squad.SetMainGunCount(3);
    ProjectileThrowerStats* stats = squad.Stats();
    ASSERT_NE(stats, nullptr);
    // Compares addresses, not values: all guns hold the same object, so one update through the
    // squad reaches the whole row.
    for (const auto& gun : squad.ActiveMainGuns()) EXPECT_EQ(gun->projectileThrower->Stats(), stats);
    squad.UpdateProjectileThrowerPowerUpgradeStats(50.0f);
    squad.UpdateProjectileThrowerRateGateStats(300.0f);
    EXPECT_FLOAT_EQ(stats->Power.UpgradePercent(), 50.0f);
    EXPECT_FLOAT_EQ(stats->Rate.FinalPercent(), 300.0f);
    player.SetLevel(2);
    EXPECT_FLOAT_EQ(stats->Range.BasePercent(), 0.0f) << "no gun collections here: the level changes no percent";
    EXPECT_EQ(player.MainGunLevel(), 2);

    // The listener is added while three guns share the stats, and two of them leave before the
    // change. Exactly one call shows that their leaving neither dropped the listener nor raised
    // the event itself.
    int relayed = 0;
    stats->OnStatChanged.Subscribe([&](GameplayElementStat&) { ++relayed; });
    squad.SetMainGunCount(1);
    stats->Power.SetUpgradePercent(10.0f);
    EXPECT_EQ(relayed, 1) << "a clone leaving the row keeps the main gun's stat listeners";
}

TEST_F(SquadManagerTest, EveryGunFiresOneBulletPerMuzzleAngleAndOffsetAndTheSquadRelaysThem) {
    squad.SetMainGunCount(3);
    squad.SetMainGunMuzzleData(std::make_shared<const std::vector<float>>(std::vector<float>{-10.0f, 10.0f}),
                               std::make_shared<const std::vector<glm::vec3>>(
                                   std::vector<glm::vec3>{{-0.2f, 0, 0}, {0, 0, 0}, {0.2f, 0, 0}}));
    int prepared = 0;
    int shot = 0;
    int killed = 0;
    squad.OnPrepareToShoot.Subscribe([&](ProjectileThrower&) { ++prepared; });
    squad.OnShoot.Subscribe([&](ProjectileThrower&, Projectile&) { ++shot; });
    squad.OnProjectileKilled.Subscribe([&](ProjectileThrower&, Projectile&) { ++killed; });
    player.SetActiveState(true);
    // One step is enough for the first volley: MakePlayer has already run the clock for a second,
    // longer than the quarter second between volleys at the lowest rate of four a second.
    Step();
    EXPECT_EQ(prepared, 3);
    // Every angle is combined with every offset: 2 angles by 3 offsets make 6 bullets a gun and 18
    // for the row, while the prepare event comes once per gun.
    EXPECT_EQ(shot, 3 * 2 * 3);
    // At 30 units a second a bullet could cover 45 units in this time, more than the longest range
    // of 40, so the first ones have run out.
    Run(1.5f);
    EXPECT_GT(killed, 0) << "bullets that flew their range are relayed too";
    player.SetActiveState(false);
    // Counted after the stop; the second that follows would hold at least four more volleys if the
    // guns kept firing.
    const int before = shot;
    Run(1.0f);
    EXPECT_EQ(shot, before) << "the guns stop with the character";
}

TEST_F(SquadManagerTest, AHitOfAnyGunsBulletIsRelayed) {
    // Centred at x 1.6 and two wide, the block spans x from 0.6 to 2.6.
    MakeRoadBlock({1.6f, 1, 14}, 1000);  // two wide: only the right gun lines up
    squad.SetMainGunCount(3);
    std::vector<const ProjectileThrower*> hitBy;
    squad.OnProjectileHit.Subscribe(
        [&](ProjectileThrower& thrower, Projectile&, const engine::RaycastHit&) { hitBy.push_back(&thrower); });
    player.SetActiveState(true);
    Run(1.0f);
    ASSERT_FALSE(hitBy.empty());
    // Positions grow with the index, so element 2 is the rightmost gun. Only the first hit is
    // checked.
    EXPECT_EQ(hitBy.front(), squad.ActiveMainGuns()[2]->projectileThrower.get()) << "the gun lined up with the block";
}

TEST_F(SquadManagerTest, TheRecoilLastsAVolleyAtMostAQuarterSecond) {
    PetGunController& gun = *squad.MainPetGunController();
    struct Case {
        float volleysPerSecond;
        float seconds;
    };
    // The recoil takes the time between volleys, capped at 0.25 seconds: 2 a second would give 0.5
    // and is cut to 0.25, 4 gives exactly 0.25, and 10 gives 0.1.
    for (const Case& c : {Case{2.0f, 0.25f}, Case{4.0f, 0.25f}, Case{10.0f, 0.1f}}) {
        const float v = c.volleysPerSecond;
        gun.projectileThrower->SetWholeStatData(std::make_shared<ProjectileThrowerStats>(0, 1, 2, 0, v, v, 0, 1, 2, 0, 1000));
        EXPECT_FLOAT_EQ(gun.RecoilDuration(), c.seconds) << v;
    }
}

TEST_F(SquadManagerTest, AVolleyKicksTheGunBackAndItReturnsToItsRest) {
    PetGunController& gun = *squad.MainPetGunController();
    engine::Transform& recoil = gun.recoilTransform->transform();
    // Copied before any shot, since the recoil moves this same transform.
    const glm::vec3 rest = recoil.localPosition();
    player.SetActiveState(true);
    Step(4);
    EXPECT_LT(recoil.localPosition().z, rest.z - 0.05f);
    player.SetActiveState(false);
    // One second is four times the longest recoil, so the kick has fully played out.
    Run(1.0f);
    EXPECT_NEAR(recoil.localPosition().z, rest.z, 1e-4f);
}

TEST_F(SquadManagerTest, EachVolleyLightsTheMuzzleFlashForAMoment) {
    PetGunController& gun = *squad.MainPetGunController();
    ASSERT_TRUE(gun.muzzleFlash);
    engine::GameObject& flash = *gun.muzzleFlash;
    EXPECT_FALSE(flash.activeSelf()) << "dark until the first volley";
    int volleys = 0;
    gun.projectileThrower->OnShoot.Subscribe([&](ProjectileThrower&, Projectile&) { ++volleys; });
    player.SetActiveState(true);
    // Steps frame by frame and stops on the frame of the first volley, because the flash is lit
    // only briefly and a fixed wait could end after it went dark. The limit of 120 frames keeps
    // the loop finite if no volley comes.
    for (int frame = 0; frame < 120 && volleys == 0; ++frame) Step();
    ASSERT_GT(volleys, 0);
    EXPECT_TRUE(flash.activeSelf());
    // Stopped first, so that no further volley lights the flash again during the wait.
    player.SetActiveState(false);
    Run(PetGunController::MuzzleFlashSeconds + 0.05f);
    EXPECT_FALSE(flash.activeSelf()) << "gone between volleys and while the gun rests";
}

TEST_F(SquadManagerTest, CardsFillTheSlotsInOrderAndADeactivatedCardLeavesItsSlot) {
    PetGunController& gun = *squad.MainPetGunController();
    std::vector<ChipCard*> cards;
    for (int i = 0; i < 4; ++i) cards.push_back(&scene.CreateGameObject("Card").AddComponent<ChipCard>());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gun.PlaceChipCardToSlot(*cards[static_cast<std::size_t>(i)]),
                  gun.GunSlotHandlers()[static_cast<std::size_t>(i)]->ChipCardParentSlot());
    }
    EXPECT_EQ(gun.PlaceChipCardToSlot(*cards[3]), nullptr) << "every slot is taken";
    // Deactivating a card empties its slot but leaves the card object in the scene, which matters
    // for the count at the end.
    cards[1]->OnCardDeactivated.Raise();
    EXPECT_EQ(gun.GunSlotHandlers()[1]->PlacedChipCard(), nullptr);
    // This handler is not among the gun's own, so placing a card in it is refused without effect.
    GunSlotHandler foreign(nullptr);
    gun.PlaceChipCardToSlot(foreign, *cards[3]);
    EXPECT_EQ(foreign.PlacedChipCard(), nullptr) << "only this gun's slots take cards";
    gun.PlaceChipCardToSlot(*gun.GunSlotHandlers()[1], *cards[3]);
    EXPECT_EQ(gun.GunSlotHandlers()[1]->PlacedChipCard(), cards[3]);
    gun.RemoveAllChipCards();
    Step();
    for (const auto& slot : gun.GunSlotHandlers()) EXPECT_EQ(slot->PlacedChipCard(), nullptr);
    // Of the four cards, the first, third and fourth were in slots and are gone after the step.
    // The second had left its slot earlier, so it is the one that remains.
    EXPECT_EQ(scene.FindObjectsOfType<ChipCard>().size(), 1u) << "the placed cards are destroyed";
}

TEST_F(SquadManagerTest, TheMiniGameKeepsTheMainGunAloneAndStill) {
    squad.SetMainGunCount(3);
    player.SetActiveState(true);
    player.ChangeStageMode(GameplayStage::MiniGame);
    EXPECT_EQ(squad.ActiveMainGuns().size(), 1u);
    EXPECT_FALSE(squad.MainPetGunController()->IsActive());
    EXPECT_FALSE(squad.MainProjectileThrower()->IsActive());
    player.ChangeStageMode(GameplayStage::Runner);
    // The gun and its thrower have separate active states: returning to the runner stage wakes the
    // gun but not the thrower.
    EXPECT_TRUE(squad.MainPetGunController()->IsActive());
    EXPECT_FALSE(squad.MainProjectileThrower()->IsActive()) << "the guns fire only while the character runs";
    // The activation made before the mini game does not carry over, so the character must be
    // activated again before the thrower fires.
    player.SetActiveState(true);
    EXPECT_TRUE(squad.MainProjectileThrower()->IsActive());
}

}  // namespace
