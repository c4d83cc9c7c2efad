/*
 * Checks how local poses combine through a chain of parents into world poses, and that values a
 * transform keeps between reads never go stale. The first two tests compare with numbers worked
 * out by hand, within a small tolerance. The last two rebuild the expected result from the current
 * local poses and demand the same bits, so the order of multiplication in their helpers matters.
 * Each test makes its own Scene and uses the transforms only while that scene lives.
 */
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {
// The tolerance is absolute and applied per axis, which leaves room for rounding in sines and
// cosines at the small coordinates used here.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(TransformTest, ParentingComposesAndKeepsWorldPoseWhenAsked) {
    Scene scene;
    Transform& parent = scene.CreateGameObject("P").transform();
    Transform& child = scene.CreateGameObject("C").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});  // forward now points at +x
    ExpectNear(parent.forward(), {1, 0, 0});
    // The same quarter turn about y that takes +z to +x takes +x to -z.
    ExpectNear(parent.right(), {0, 0, -1});

    child.SetPosition({0, 0, 5});
    // Keeping the world pose rewrites the local one: seen from a parent at x = 10 facing +x, the
    // world point (0, 0, 5) is local (-5, 0, -10).
    child.SetParent(&parent, true);
    ExpectNear(child.position(), {0, 0, 5});
    // The default has to keep the world pose, making (0, 0, 5) the local position again. Had the
    // local (-5, 0, -10) stayed, the next attach would give (0, 0, 5) and not (15, 0, 0).
    child.SetParent(nullptr);
    child.SetParent(&parent, false);
    ExpectNear(child.position(), {15, 0, 0});  // local forward 5 follows the parent's forward (+x)
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 5});
    EXPECT_EQ(parent.Find("C"), &child);
}

TEST(TransformTest, EulerRoundTripAndLookAt) {
    const glm::vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 90}, {350, 10, 5}};
    for (const glm::vec3& e : cases) {
        const glm::quat q = Transform::EulerToQuat(e);
        const glm::quat back = Transform::EulerToQuat(Transform::QuatToEuler(q));
        // Angles are not compared, because different triples can mean one rotation, as 350 and -10
        // degrees do. q and -q are also the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between the two, so this tolerance allows about
        // 1.6 degrees.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    Scene scene;
    Transform& t = scene.CreateGameObject("T").transform();
    t.SetPosition({0, 0, 0});
    t.LookAt({0, 0, -10});
    ExpectNear(t.forward(), {0, 0, -1});
    // Facing -z is a half turn from the resting +z. Made about x it would leave up at -y, so this
    // pins the turn to the y axis.
    ExpectNear(t.up(), {0, 1, 0});
}

// A transform keeps its own pose's matrix while only its ancestors move: after any mix of moves
// up and down the tree its world matrix must still be, to the bit, the product made afresh.
TEST(TransformTest, WorldMatricesStayExactWhenParentsAndChildrenMoveInTurn) {
    Scene scene;
    Transform& root = scene.CreateGameObject("Root").transform();
    Transform& middle = scene.CreateGameObject("Middle", &root).transform();
    Transform& leaf = scene.CreateGameObject("Leaf", &middle).transform();
    auto local = [](const Transform& t) {
        // Scale acts on a point first, then rotation, then translation. The steps have to match
        // the engine's own, since an equal formula in another order can round differently.
        return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
               glm::scale(glm::mat4(1.0f), t.localScale());
    };
    auto expectExact = [&](const char* after) {
        // Evaluated left to right, as (root * middle) * leaf. Float products are not associative,
        // so other grouping could change the last bits.
        const glm::mat4 expected = local(root) * local(middle) * local(leaf);
        // Comparing bytes is stricter than ==: even 0.0 and -0.0 count as different.
        EXPECT_EQ(std::memcmp(&leaf.localToWorldMatrix(), &expected, sizeof expected), 0) << after;
    };
    leaf.SetLocalPosition({0.3f, -1.1f, 0.25f});
    middle.SetLocalEulerAngles({10, 20, 30});
    expectExact("first read");
    root.SetLocalPositionAndRotation({5, 0, -2}, Transform::EulerToQuat({0, 45, 0}));
    expectExact("the root moved");
    middle.SetLocalScale({1, 1.02f, 1});
    expectExact("the middle scaled");
    leaf.SetLocalRotation(Transform::EulerToQuat({-25, 0, 0}));
    expectExact("the leaf turned");
    // Both calls rewrite the leaf's local pose, with some rounding. The expected product uses the
    // pose the leaf has afterwards, so this checks that matrix and local pose agree, not that the
    // world pose came back exactly.
    leaf.SetParent(&root, true);
    leaf.SetParent(&middle, true);
    expectExact("the leaf re-parented, keeping its world pose");
}

// What a transform keeps of its world pose (matrix, inverse, rotation) and its version, read
// here and there between moves up and down the tree, and several moves with no read between:
// every read gives, to the bit, what is made afresh from the local poses, and a version has
// moved on exactly when the transform or an ancestor moved since that version was last read.
TEST(TransformTest, KeptValuesAndVersionsFollowEveryMoveHoweverTheyAreRead) {
    Scene scene;
    Transform& root = scene.CreateGameObject("Root").transform();
    Transform& arm = scene.CreateGameObject("Arm", &root).transform();
    Transform& hand = scene.CreateGameObject("Hand", &arm).transform();
    Transform& other = scene.CreateGameObject("Other", &root).transform();

    auto local = [](const Transform& t) {
        return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
               glm::scale(glm::mat4(1.0f), t.localScale());
    };
    // A std::function, because the lambda has to call itself. The recursion multiplies from the
    // root down, as (root * arm) * hand.
    std::function<glm::mat4(const Transform&)> world = [&](const Transform& t) {
        return t.parent() ? world(*t.parent()) * local(t) : local(t);
    };
    auto rotation = [](const Transform& t) {
        glm::quat q = t.localRotation();
        // Goes from the transform upward, giving root * (arm * hand), the opposite grouping to the
        // matrices. The bitwise check depends on it.
        for (const Transform* p = t.parent(); p; p = p->parent()) q = p->localRotation() * q;
        return q;
    };
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };

    // Each step reads only some of these, so that one value is fresh while another is still out of
    // date when the next move comes.
    enum class Read { Version, Rotation, Matrix, Inverse };
    struct Step {
        const char* name;
        std::function<void()> move;
        // Has to agree with what move does, as the expected version changes come from it. Where
        // several transforms move, it names the topmost: the arm covers the hand below it.
        Transform* moved;  // with everything below it; null when nothing moves
        std::vector<std::pair<Transform*, Read>> reads;
    };
    // The steps build on each other, and the reads within a step run in the order listed. Once the
    // hand hangs under Other, a move of Other has to reach it, so reordering steps changes what is
    // tested.
    const std::vector<Step> steps{
        {"first reads", nullptr, nullptr,
         {{&root, Read::Version}, {&arm, Read::Version}, {&hand, Read::Version}, {&other, Read::Version}}},
        {"the root moves", [&] { root.SetLocalPosition({1, 2, 3}); }, &root, {{&hand, Read::Rotation}}},
        {"and turns, with only the hand's rotation read before", [&] { root.SetLocalEulerAngles({0, 30, 0}); },
         &root, {{&hand, Read::Rotation}, {&hand, Read::Version}}},
        {"the arm moves twice unread", [&] { arm.SetLocalPosition({0, 1, 0}); arm.SetLocalScale({2, 2, 2}); }, &arm,
         {}},
        {"the root moves again", [&] { root.SetLocalPosition({4, 0, 0}); }, &root,
         {{&hand, Read::Version}, {&arm, Read::Inverse}, {&other, Read::Matrix}}},
        {"nothing moves", nullptr, nullptr,
         {{&hand, Read::Version}, {&root, Read::Version}, {&arm, Read::Version}, {&other, Read::Version}}},
        {"the hand turns after only its version was read", [&] { hand.SetLocalEulerAngles({5, 0, 0}); }, &hand,
         {{&hand, Read::Version}}},
        {"the hand turns, then its arm", [&] { hand.SetLocalEulerAngles({10, 0, 0}); arm.SetLocalEulerAngles({0, 0, 5}); },
         &arm, {{&hand, Read::Matrix}, {&root, Read::Version}}},
        {"the root moves after only the hand's matrix was read", [&] { root.SetLocalEulerAngles({0, 60, 0}); }, &root,
         {{&hand, Read::Inverse}, {&arm, Read::Rotation}, {&hand, Read::Version}, {&arm, Read::Version}}},
        {"the hand goes to the other branch", [&] { hand.SetParent(&other, false); }, &hand,
         {{&other, Read::Version}, {&hand, Read::Rotation}}},
        {"the other branch moves", [&] { other.SetLocalPosition({0, 0, 7}); }, &other,
         {{&hand, Read::Matrix}, {&hand, Read::Version}, {&other, Read::Version}, {&root, Read::Version}}},
    };

    std::map<const Transform*, std::uint64_t> seen;
    std::set<const Transform*> movedSinceSeen;
    // Follows the children as they are after the move, so a re-parented transform is marked
    // through its new parent.
    std::function<void(const Transform&)> markMoved = [&](const Transform& t) {
        movedSinceSeen.insert(&t);
        for (const Transform* child : t.children()) markMoved(*child);
    };
    for (const Step& step : steps) {
        if (step.move) step.move();
        if (step.moved) markMoved(*step.moved);
        for (const auto& [t, read] : step.reads) {
            const std::string where = std::string(step.name) + ": " + t->gameObject().name();
            switch (read) {
                case Read::Version: {
                    const std::uint64_t version = t->version();
                    // The first read has nothing to compare with and is only recorded.
                    if (seen.count(t)) {
                        // Checks both directions. In "nothing moves" the hand's version was read
                        // one step earlier and must be unchanged, while those of root, arm and
                        // other were last read in the first step and must differ.
                        EXPECT_EQ(version != seen[t], movedSinceSeen.count(t) == 1) << where;
                    }
                    seen[t] = version;
                    // Only a version read clears the mark. Reading the matrix, inverse or rotation
                    // in between must not hide a move from the next version read.
                    movedSinceSeen.erase(t);
                    break;
                }
                case Read::Rotation: EXPECT_TRUE(same(t->rotation(), rotation(*t))) << where; break;
                case Read::Matrix: EXPECT_TRUE(same(t->localToWorldMatrix(), world(*t))) << where; break;
                // To match in every bit, the kept inverse has to equal the inverse of the whole
                // world matrix; a product of inverted local matrices could round differently.
                case Read::Inverse: EXPECT_TRUE(same(t->worldToLocalMatrix(), glm::inverse(world(*t)))) << where; break;
            }
        }
    }
}
