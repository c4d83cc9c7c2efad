/*
 * Pins down the edge behaviour of the general helpers: table lookup past the end, number
 * formatting, rounding, shuffling, float comparison, text checks, stored booleans, colours, bounds
 * and transforms. Most tests run a table of inputs through one helper and print the failing input.
 * Those on transforms and renderers build their own scene, and the one on stored booleans installs
 * a store and removes it again.
 */
#include "utilities/GenericUtilities.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/save/MemoryStore.h"
#include "engine/save/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// Past the end, the last difference is added once per missing index: {0, 80, 100} at 4 gives 100 +
// 2 * 20 = 140. A falling table goes on falling, so {9, 4} at 3 gives 4 - 2 * 5 = -6. One entry
// has no step and repeats, and an empty table gives 0.
TEST(GenericUtilitiesTest, IntTablesContinuePastTheirEndByTheLastStep) {
    struct Case {
        std::vector<int> table;
        int index;
        int expected;
    };
    const Case cases[] = {
        {{0, 80, 100}, 4, 140}, {{20, 30, 40}, 3, 50}, {{20, 30, 40}, 5, 70}, {{20, 30, 40}, 1, 30},
        {{7}, 9, 7},            {{9, 4}, 3, -6},       {{}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " of " << c.table.size());
        EXPECT_EQ(GenericUtilities::GetContinousData(c.table, c.index), c.expected);
    }
}

TEST(GenericUtilitiesTest, FloatAndTextTablesHandleTheirOwnEdges) {
    const std::vector<float> floats{1.5f, 2.0f, 3.0f};
    // A negative index is held at the first entry, while index 4 extends the table to 3 + 2 * 1 =
    // 5.
    EXPECT_EQ(GenericUtilities::GetContinousData(floats, -3), 1.5f);
    EXPECT_EQ(GenericUtilities::GetContinousData(floats, 4), 5.0f);

    const std::vector<std::string> texts{"a", "b", "c"};
    // Text cannot be extrapolated, so the index wraps: 4 modulo 3 is 1, which is "b". With no
    // entries there is nothing to wrap to, hence the empty optional.
    EXPECT_EQ(GenericUtilities::GetContinousData(texts, 4), "b");
    EXPECT_EQ(GenericUtilities::GetContinousData(std::vector<std::string>{}, 0), std::nullopt);
}

// Numbers under 1000, negative ones included, stay unshortened with grouped digits. Above that,
// 12.345 thousand keeps two decimals and 123.456 thousand only one, with trailing zeros dropped.
// 99999 rounds up to 100k. The smallest int matters because its sign cannot be flipped within int.
TEST(GenericUtilitiesTest, KiloFormatShortensLargeNumbers) {
    struct Case {
        int number;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {-2500, "-2,500"},
        {std::numeric_limits<int>::min(), "-2,147,483,648"},
        {1000, "1k"},
        {1500, "1.5k"},
        {5000, "5k"},
        {12345, "12.35k"},  // halves round away from zero
        {99999, "100k"},
        {123456, "123.5k"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {123456789, "123.5M"},
        {std::numeric_limits<int>::max(), "2147.5M"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GenericUtilities::KiloFormatNumber(c.number), c.text) << c.number;
    }
}

TEST(GenericUtilitiesTest, SingleDigitSafeFormatDropsNearWholeFractions) {
    struct Case {
        float value;
        const char* text;
    };
    // The value is rounded to one decimal and a resulting .0 is left out: 19.98 becomes 20, while
    // 2.94 becomes 2.9. A small negative such as -0.02 must not show as "-0".
    const Case cases[] = {{19.98f, "20"}, {49.6f, "49.6"}, {3.04f, "3"}, {-0.02f, "0"}, {7.0f, "7"}, {2.94f, "2.9"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GenericUtilities::GetSingleDigitSafeFormatString(c.value), c.text) << c.value;
    }
}

// Converting a double outside the int range, or NaN, to int is undefined in C++, so the helper has
// to catch these first: large values stop at the int limits and NaN gives 0.
TEST(GenericUtilitiesTest, WholeNumbersRoundHalvesToTheEvenNeighbour) {
    struct Case {
        double value;
        int rounded;
    };
    // The damage cases of projectiles among them: 2.5 deals 2, 1.5 deals 2, 1.2 deals 1.
    const Case cases[] = {
        {2.5, 2},  {1.5, 2},  {1.2, 1},   {2.7, 3},   {3.5, 4},
        {-2.5, -2}, {-0.5, 0}, {-1.7, -2}, {1e12, std::numeric_limits<int>::max()},
        {-1e12, std::numeric_limits<int>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GenericUtilities::RoundHalfToEven(c.value), c.rounded) << c.value;
    }
}

// Rounding comes first and the floor of 1 after it: 0.4 rounds to 0 and is lifted to 1. Halves go
// to the even neighbour here too, so 6.5 gives 6.
TEST(GenericUtilitiesTest, PositiveIntsAreAtLeastOne) {
    EXPECT_EQ(GenericUtilities::RoundToPositiveInt(0.4f), 1);
    EXPECT_EQ(GenericUtilities::RoundToPositiveInt(-3.0f), 1);
    EXPECT_EQ(GenericUtilities::RoundToPositiveInt(2.5f), 2);
    EXPECT_EQ(GenericUtilities::RoundToPositiveInt(6.5f), 6);
    EXPECT_EQ(GenericUtilities::ClampPositiveInt(0), 1);
    EXPECT_EQ(GenericUtilities::ClampPositiveInt(12), 12);
}

TEST(GenericUtilitiesTest, ShuffleKeepsTheElementsAndMakesEveryOrderEquallyLikely) {
    std::vector<int> single{42};
    GenericUtilities::Shuffle(single);
    EXPECT_EQ(single, std::vector<int>{42});

    // The fixed seed makes the counts repeatable. Three elements have 6 orders, so 6000 trials
    // should give about 1000 each; the standard deviation is about 29, which leaves the tolerance
    // of 150 plenty of room.
    engine::Random::Seed(7);
    constexpr int trials = 6000;
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < trials; ++i) {
        std::vector<int> list{1, 2, 3};
        GenericUtilities::Shuffle(list);
        ++seen[list];
    }
    // The loop below visits just the orders that occurred, so a missing one has to be caught here.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        EXPECT_NEAR(count, trials / 6, 150) << order[0] << order[1] << order[2];
    }
}

// At 1000 a difference of about 0.0001 passes and 0.01 fails. Around zero a relative tolerance
// would vanish, so a floor takes over, and the comparison is strict: 7 of the smallest denormals
// count as equal, 8 do not.
TEST(GenericUtilitiesTest, ApproximatelyUsesARelativeToleranceWithATinyFloor) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float a;
        float b;
        bool equal;
    };
    const Case cases[] = {
        {1000.0f, 1000.0001f, true}, {1000.0f, 1000.01f, false}, {0.0f, 0.0f, true},
        {0.0f, 7 * tiny, true},      {0.0f, 8 * tiny, false},    {-1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GenericUtilities::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    }
}

TEST(GenericUtilitiesTest, TextTests) {
    EXPECT_EQ(GenericUtilities::RemoveWhiteSpace(" a b\tc\n"), "abc");
    EXPECT_TRUE(GenericUtilities::IsNullOrWhiteSpace(""));
    EXPECT_TRUE(GenericUtilities::IsNullOrWhiteSpace(" \t"));
    EXPECT_FALSE(GenericUtilities::IsNullOrWhiteSpace(" x"));
    EXPECT_TRUE(GenericUtilities::IsNullOrEmpty(""));
    // A single space is not empty, though it does count as white space; the two checks differ
    // exactly here.
    EXPECT_FALSE(GenericUtilities::IsNullOrEmpty(" "));
}

TEST(GenericUtilitiesTest, BoolsLiveInTheStoreAsOneOrZero) {
    engine::MemoryStore store;
    engine::PlayerPrefs::UseStore(&store);
    // Nothing has been stored yet, so a missing key reads as false.
    EXPECT_FALSE(GenericUtilities::GetBool("IsSoundEnabled"));
    GenericUtilities::SetBool("IsSoundEnabled", true);
    EXPECT_EQ(store.GetInt("IsSoundEnabled", -1), 1);
    EXPECT_TRUE(GenericUtilities::GetBool("IsSoundEnabled"));
    GenericUtilities::SetBool("IsSoundEnabled", false);
    EXPECT_EQ(store.GetInt("IsSoundEnabled", -1), 0);
    // The store is local to this test, so the global pointer must be cleared before it goes out of
    // scope.
    engine::PlayerPrefs::UseStore(nullptr);
}

// Each colour channel must pass on its own: 0.97 still counts as white and 0.03 as black, while a
// single channel at 0.96 or 0.04 is enough to fail.
TEST(GenericUtilitiesTest, ColourThresholdsIncludeTheirEdges) {
    EXPECT_TRUE(GenericUtilities::IsApproximatelyWhite({0.97f, 1.0f, 0.99f}));
    EXPECT_FALSE(GenericUtilities::IsApproximatelyWhite({0.96f, 1.0f, 1.0f}));
    EXPECT_TRUE(GenericUtilities::IsApproximatelyBlack({0.03f, 0.0f, 0.01f, 0.0f}));
    EXPECT_FALSE(GenericUtilities::IsApproximatelyBlack({0.0f, 0.04f, 0.0f}));
}

TEST(GenericUtilitiesTest, Contains2DIgnoresHeightAndIncludesEdges) {
    // The second vector is the half size, so the box runs from -1 to 1 on each axis. A point at
    // height 50 is still inside because y is not looked at.
    const engine::Bounds box{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};
    EXPECT_TRUE(GenericUtilities::Contains2D(box, {1.0f, 50.0f, -1.0f}));
    EXPECT_FALSE(GenericUtilities::Contains2D(box, {1.01f, 0.0f, 0.0f}));
    EXPECT_FALSE(GenericUtilities::Contains2D(box, {0.0f, 0.0f, -1.01f}));
}

TEST(GenericUtilitiesTest, TransformSettersReplaceOneComponent) {
    engine::Scene scene;
    engine::GameObject& parent = scene.CreateGameObject("Parent");
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    engine::Transform& t = scene.CreateGameObject("Child", &parent.transform()).transform();
    t.SetLocalPosition({1.0f, 2.0f, 3.0f});

    // This sets the world position: with the parent at x = 10, world 4 is local -6. The y and z
    // values must survive, as must the other components in the calls that follow.
    GenericUtilities::SetPositionX(t, 4.0f);
    EXPECT_EQ(t.localPosition(), glm::vec3(-6.0f, 2.0f, 3.0f));
    GenericUtilities::SetLocalPositionZ(t, 9.0f);
    EXPECT_EQ(t.localPosition(), glm::vec3(-6.0f, 2.0f, 9.0f));
    GenericUtilities::SetLocalScaleY(t, 0.5f);
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f, 0.5f, 1.0f));
}

TEST(GenericUtilitiesTest, DestroyAllChildrenTakesEffectAtTheEndOfTheFrame) {
    engine::Scene scene;
    engine::GameObject& parent = scene.CreateGameObject("Parent");
    for (const char* name : {"A", "B", "C"}) scene.CreateGameObject(name, &parent.transform());

    // Destruction is deferred, so all three children are still counted until the scene has
    // stepped; code that runs in the same frame must expect to see them.
    GenericUtilities::DestroyAllChildren(parent.transform());
    EXPECT_EQ(parent.transform().ChildCount(), 3u);
    scene.Step(0.016f);
    EXPECT_EQ(parent.transform().ChildCount(), 0u);
    EXPECT_TRUE(parent.Alive());
}

}  // namespace

TEST(GenericUtilitiesTest, CumulativeRendererBoundsCoverEveryMeshBelowTheObject) {
    engine::Scene scene;
    engine::GameObject& root = scene.CreateGameObject("Root");
    // Without any renderer the result has zero size.
    EXPECT_EQ(GenericUtilities::CalculateCumulativeRendererBounds(root).size(), glm::vec3(0.0f));
    root.transform().SetPosition({10.0f, 0.0f, 0.0f});
    // The parts sit at world x 8 and 13, and each box reaches 0.5 to either side, giving 7.5 to
    // 13.5. A union started from an empty box at the origin would pull the minimum down to 0,
    // which this would reveal.
    for (float x : {-2.0f, 3.0f}) {
        engine::GameObject& part = scene.CreateGameObject("Part", &root.transform());
        part.transform().SetLocalPosition({x, 0.0f, 0.0f});
        part.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), engine::Material::Create(engine::Color::White()));
    }
    const engine::Bounds bounds = GenericUtilities::CalculateCumulativeRendererBounds(root);
    EXPECT_NEAR(bounds.min().x, 7.5f, 1e-4f);
    EXPECT_NEAR(bounds.max().x, 13.5f, 1e-4f);
    EXPECT_NEAR(bounds.size().y, 1.0f, 1e-4f);
}
