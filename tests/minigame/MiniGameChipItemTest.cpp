/*
 * Checks how a chip turns hits into value, bar progress and tier, how it shows its tier or skill,
 * and what changes once it is collected. Each test makes chips from the tier templates and calls
 * their methods directly, except one that fires a real projectile through the physics world. The
 * bar lengths come from the shared configs, which a test must change before it makes the chip.
 */
#include "minigame/MiniGameChipItem.h"

#include "CaseName.h"
#include "MiniGameTestScene.h"
#include "combat/Projectile.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "minigame/WorldFadeGroup.h"
#include "ui/WorldIcon.h"

#include <gtest/gtest.h>

namespace {

using minigame_test::MiniGameTest;

class MiniGameChipItemTest : public MiniGameTest {
protected:
    MiniGameChipItemTest() {
        // The tiers' bar lengths the cases below are written for.
        configs.ChipMaxValuePerTier = {100, 150, 200, 250};
    }

    // Picks the template by tier name and initialises the chip with the base value, which serves
    // as the bar length when the configs have no table. The scene owns the object; the reference
    // is good while it lives there.
    MiniGameChipItem& MakeChip(const std::string& tier = "Common") {
        engine::GameObject* object = minigame_test::Content().Templates().Instantiate("MiniGameChip_" + tier, scene);
        auto* chip = object->GetComponent<MiniGameChipItem>();
        chip->Initialize(configs.MiniGameItemBaseMaxValue);
        return *chip;
    }
};

// The start value is set first and the hits are applied in order; the rest is what is expected
// afterwards. Progress is the value over the bar of the tier reached, held at 1 when the value is
// larger.
struct ProgressCase {
    float startValue;
    std::vector<float> hits;
    SkillTier tier;
    float value;
    float progress;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of ProgressCase.
void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << "from " << c.startValue << " with " << c.hits.size() << " hits";
}

class ChipProgressTest : public MiniGameChipItemTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ChipProgressTest, HitsFillTheBarAndAFullBarRaisesTheTierOneStepAtATime) {
    const ProgressCase& c = GetParam();
    MiniGameChipItem& chip = MakeChip();
    chip.SetProgress(c.startValue);
    // A hit raises the tier at most once, and only when the value goes above the bar. From 0, a
    // hit of 400 passes 100 and leaves 300 at Rare; a further hit of 1 makes 301, which passes 150
    // and leaves 151 at Epic.
    for (float hit : c.hits) chip.IncreaseProgress(hit);
    EXPECT_EQ(chip.skillTier, c.tier);
    EXPECT_FLOAT_EQ(chip.Value(), c.value);
    EXPECT_FLOAT_EQ(chip.Progress(), c.progress);
}

// Test names are built from the start value and the hits, and GoogleTest wants them unique, so two
// cases must not share both.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChipProgressTest,
    ::testing::Values(
        // The excess carries into the next tier.
        ProgressCase{95, {10}, SkillTier::Rare, 5, 5.0f / 150},
        // Exactly full stays at its tier; the next hit raises it.
        ProgressCase{95, {5}, SkillTier::Common, 100, 1},
        ProgressCase{95, {5, 1}, SkillTier::Rare, 1, 1.0f / 150},
        // A carried excess larger than the new bar shows a full bar and climbs on the next hit.
        ProgressCase{0, {400}, SkillTier::Rare, 300, 1}, ProgressCase{0, {400, 1}, SkillTier::Epic, 151, 151.0f / 200},
        // SetProgress never goes past the bar.
        ProgressCase{500, {}, SkillTier::Common, 100, 1}),
                         ::test::NamedBy<ProgressCase>([](const ProgressCase& c) { return fmt::format("from {:g} hits {}", c.startValue, fmt::join(c.hits, " ")); }));

TEST_F(MiniGameChipItemTest, TheTierShowsAsNameColourAndBarLength) {
    MiniGameChipItem& chip = MakeChip("Epic");
    EXPECT_EQ(chip.skillTier, SkillTier::Epic);
    EXPECT_EQ(chip.typeText->text, "Epic");
    EXPECT_FLOAT_EQ(chip.MaxValue(), 200);
    // The materials are indexed by tier from Common at 0, so Epic is 2 and Legendary 3.
    EXPECT_EQ(chip.chipRenderer->color(), configs.CardMaterials[2]);
    EXPECT_EQ(chip.iconSpriteRenderer->SpriteName(), configs.UnknownSkillSprite);
    chip.SetChipType(true);
    EXPECT_EQ(chip.typeText->text, "Legendary");
    EXPECT_EQ(chip.chipRenderer->color(), configs.CardMaterials[3]);
    // A Legendary chip counts as full without a single hit, as there is no tier above it.
    EXPECT_TRUE(chip.IsReachedMaxValue());
    // Never past the ends.
    chip.SetChipType(true);
    EXPECT_EQ(chip.skillTier, SkillTier::Legendary);
    // Three steps reach Common from Legendary; the other two check that the tier stops there.
    for (int i = 0; i < 5; ++i) chip.SetChipType(false);
    EXPECT_EQ(chip.skillTier, SkillTier::Common);
}

TEST_F(MiniGameChipItemTest, LegendaryAndCollectedChipsIgnoreHits) {
    MiniGameChipItem& legendary = MakeChip("Legendary");
    legendary.IncreaseProgress(50);
    // A few frames pass so that a punch, had the hit started one, would show in the scale.
    Step(3);
    EXPECT_FLOAT_EQ(legendary.Value(), 0);
    EXPECT_EQ(legendary.transform().localScale(), glm::vec3(1.0f));  // no punch either

    MiniGameChipItem& collected = MakeChip();
    collected.IncreaseProgress(30);
    SkillBase skill = minigame_test::MakeSkill("Fire Bullet", SkillTier::Common);
    collected.SetAsCollected(&skill);
    collected.IncreaseProgress(30);
    EXPECT_FLOAT_EQ(collected.Value(), 30);
    SkillBase other = minigame_test::MakeSkill("Piercing", SkillTier::Common);
    // Only the first collection counts: a later call leaves the first skill in place.
    collected.SetAsCollected(&other);
    EXPECT_EQ(collected.Skill(), &skill);
}

TEST_F(MiniGameChipItemTest, ACollectedChipShowsItsSkillOrFadesItsName) {
    MiniGameChipItem& chip = MakeChip("Rare");
    SkillBase skill = minigame_test::MakeSkill("Explosion", SkillTier::Rare);
    chip.SetAsCollected(&skill);
    // The bar fades out over time, so its alpha is read only after the fade has had time to end.
    Run(0.25f);
    EXPECT_TRUE(chip.IsCollected());
    EXPECT_EQ(chip.typeText->text, "Explosion");
    EXPECT_EQ(chip.iconSpriteRenderer->SpriteName(), "star");
    EXPECT_FLOAT_EQ(chip.progressCanvasGroup->Alpha(), 0.0f);

    // A tier with no skill: the chip goes blank.
    MiniGameChipItem& blank = MakeChip();
    blank.SetAsCollected(nullptr);
    Run(0.25f);
    EXPECT_FALSE(blank.typeText->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(blank.progressCanvasGroup->Alpha(), 0.0f);
}

TEST_F(MiniGameChipItemTest, ABulletAddsItsValueAndIsUsedUp) {
    MiniGameChipItem& chip = MakeChip();
    chip.transform().SetPosition({0, 0, 5});
    scene.GetSystem<engine::PhysicsWorld>()->SyncTransforms();
    engine::GameObject& bullet = scene.CreateGameObject("Bullet");
    bullet.transform().SetPosition({0, 0.8f, 0});
    auto& projectile = bullet.AddComponent<Projectile>();
    projectile.Initialize();
    projectile.Prepare(37.5f, 20.0f, {0, 0, 1}, 50.0f);
    // The projectile is destroyed when it hits, so a plain reference could not be asked about it
    // afterwards; the Ref can still tell that it is gone.
    engine::Ref<Projectile> flying(&projectile);
    Run(0.5f);
    // The value stays under the Common bar of 100, so it shows in full with no tier change.
    EXPECT_FLOAT_EQ(chip.Value(), 37.5f);
    EXPECT_FALSE(flying.alive());
}

TEST_F(MiniGameChipItemTest, AMissingBarTableFallsBackOnTheBaseValue) {
    configs.ChipMaxValuePerTier.clear();
    MiniGameChipItem& chip = MakeChip("Epic");
    EXPECT_FLOAT_EQ(chip.MaxValue(), configs.MiniGameItemBaseMaxValue);
}

}  // namespace
