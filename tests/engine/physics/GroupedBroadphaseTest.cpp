#include "engine/physics/GroupedBroadphase.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using engine::GroupedBroadphase;

// Groups as the physics world uses them: 0 and 1 pair with the others but not with themselves
// (solids, triggers), 2 pairs with everything (bodies); -1 is no group at all.
int GroupOf(const btCollisionObject& object) { return object.getUserIndex(); }
// The id given in the second user index; -1 has one made up.
int IdOf(const btCollisionObject& object) { return object.getUserIndex2(); }
constexpr std::array<unsigned, GroupedBroadphase::MaxGroups> kPairs{0b110u, 0b101u, 0b111u, 0u};

bool Paired(int a, int b) { return a >= 0 && b >= 0 && (kPairs[static_cast<std::size_t>(a)] & (1u << b)) != 0; }

bool Overlap(const btVector3& minA, const btVector3& maxA, const btVector3& minB, const btVector3& maxB) {
    for (int axis = 0; axis < 3; ++axis) {
        if (minA[axis] > maxB[axis] || minB[axis] > maxA[axis]) return false;
    }
    return true;
}

struct Gather : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*> found;
};

// The leaves of a box query with their own boxes.
struct Leaves : GroupedBroadphase::LeafVisitor {
    void Visit(btCollisionObject& object, const btVector3& leafMin, const btVector3& leafMax) override {
        found.push_back(&object);
        mins.push_back(leafMin);
        maxs.push_back(leafMax);
    }
    std::vector<const btCollisionObject*> found;
    std::vector<btVector3> mins;
    std::vector<btVector3> maxs;
};

// What Bullet's ray walk meets, in its order.
struct RayGather : btBroadphaseRayCallback {
    RayGather(const btVector3& from, const btVector3& to) {
        const btVector3 direction = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = direction[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*> found;
};

// The pairs in the order the narrow phase is handed them.
struct PairOrder : btOverlapCallback {
    bool processOverlap(btBroadphasePair& pair) override {
        met.emplace_back(pair.m_pProxy0->getUid(), pair.m_pProxy1->getUid());
        return false;
    }
    std::vector<std::pair<int, int>> met;
};

// Objects of every group wander, rest, jump and come and go; after every step the pair cache
// must hold every allowed pair whose boxes overlap and nothing else that is forbidden, and a box
// query must meet everything in a group that it overlaps and nothing without one, in the order
// of Bullet's ray walk.
class GroupedBroadphaseTest : public ::testing::Test {
protected:
    struct Thing {
        std::unique_ptr<btCollisionObject> object = std::make_unique<btCollisionObject>();
        btBroadphaseProxy* proxy = nullptr;
        btVector3 min;
        btVector3 max;
    };

    GroupedBroadphaseTest() : dispatcher(&configuration), broadphase(GroupOf, IdOf, kPairs) {}

    void Enter(Thing& thing) {
        thing.object->setUserIndex(static_cast<int>(rng() % 4) - 1);
        thing.object->setUserIndex2(rng() % 3 == 0 ? -1 : static_cast<int>(&thing - things.data()));
        const btVector3 centre = Point(10.0f);
        const btVector3 half(Size(), Size(), Size());
        thing.min = centre - half;
        thing.max = centre + half;
        thing.proxy = broadphase.native().createProxy(thing.min, thing.max, BOX_SHAPE_PROXYTYPE, thing.object.get(), 1,
                                                      -1, &dispatcher);
    }
    void Leave(Thing& thing) { broadphase.native().destroyProxy(thing.proxy, &dispatcher); }
    void Move(Thing& thing, const btVector3& by) {
        thing.min += by;
        thing.max += by;
        broadphase.native().setAabb(thing.proxy, thing.min, thing.max, &dispatcher);
    }

    btVector3 Point(float extent) {
        std::uniform_real_distribution<float> d(-extent, extent);
        return {d(rng), d(rng), d(rng)};
    }
    float Size() { return std::uniform_real_distribution<float>(0.1f, 1.0f)(rng); }

    void ExpectPairsAndQueriesRight() {
        // Bullet orders pairs by these: the given id is kept, a made-up one clashes with none.
        std::set<int> ids;
        for (const Thing& thing : things) {
            const int given = thing.object->getUserIndex2();
            if (given >= 0) {
                EXPECT_EQ(thing.proxy->getUid(), given);
            }
            EXPECT_TRUE(ids.insert(thing.proxy->getUid()).second) << "id " << thing.proxy->getUid() << " twice";
        }
        btOverlappingPairCache& cache = *broadphase.native().getOverlappingPairCache();
        // Asked for a deterministic order, every pair once, by the first object's id and then
        // the second's, highest first, as Bullet's own sort gives them.
        PairOrder order;
        btDispatcherInfo deterministic;
        deterministic.m_deterministicOverlappingPairs = true;
        cache.processAllOverlappingPairs(&order, &dispatcher, deterministic);
        EXPECT_EQ(static_cast<int>(order.met.size()), cache.getNumOverlappingPairs());
        EXPECT_TRUE(std::is_sorted(order.met.rbegin(), order.met.rend()));
        EXPECT_EQ(std::adjacent_find(order.met.begin(), order.met.end()), order.met.end()) << "a pair met twice";
        for (std::size_t i = 0; i < things.size(); ++i) {
            for (std::size_t j = i + 1; j < things.size(); ++j) {
                const Thing& a = things[i];
                const Thing& b = things[j];
                const bool wanted = Paired(a.object->getUserIndex(), b.object->getUserIndex());
                const bool cached = cache.findPair(a.proxy, b.proxy) != nullptr;
                if (!wanted) {
                    EXPECT_FALSE(cached) << "groups " << a.object->getUserIndex() << " and " << b.object->getUserIndex();
                } else if (Overlap(a.min, a.max, b.min, b.max)) {
                    EXPECT_TRUE(cached) << "overlapping pair " << i << ", " << j << " missing";
                }
            }
        }
        const btVector3 centre = Point(10.0f);
        const btVector3 half(2.0f, 2.0f, 2.0f);
        Gather gather;
        broadphase.native().aabbTest(centre - half, centre + half, gather);
        const std::set<const btCollisionObject*> met(gather.found.begin(), gather.found.end());
        EXPECT_EQ(met.size(), gather.found.size()) << "a leaf met twice";
        for (const Thing& thing : things) {
            const bool grouped = thing.object->getUserIndex() >= 0;
            if (!grouped) {
                EXPECT_EQ(met.count(thing.object.get()), 0u);
            } else if (Overlap(thing.min, thing.max, centre - half, centre + half)) {
                EXPECT_EQ(met.count(thing.object.get()), 1u);
            }
        }

        // The same leaves with their own boxes, each holding its object's box.
        Leaves leaves;
        broadphase.VisitLeaves(centre - half, centre + half, ~0u, leaves);
        EXPECT_EQ(leaves.found, gather.found);
        // Groups left out of the mask are skipped; the rest keep their order.
        Leaves someGroups;
        broadphase.VisitLeaves(centre - half, centre + half, 0b101u, someGroups);
        std::vector<const btCollisionObject*> wanted;
        std::copy_if(gather.found.begin(), gather.found.end(), std::back_inserter(wanted),
                     [](const btCollisionObject* object) { return object->getUserIndex() != 1; });
        EXPECT_EQ(someGroups.found, wanted);
        for (std::size_t i = 0; i < leaves.found.size(); ++i) {
            const auto thing = std::find_if(things.begin(), things.end(),
                                            [&](const Thing& t) { return t.object.get() == leaves.found[i]; });
            ASSERT_NE(thing, things.end());
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_LE(leaves.mins[i][axis], thing->min[axis]);
                EXPECT_GE(leaves.maxs[i][axis], thing->max[axis]);
            }
        }
        // A box swept across the whole world meets, by Bullet's ray walk, some of the leaves
        // around its sweep, never one in another order than the box query's.
        const btVector3 from = Point(10.0f);
        const btVector3 to = -from;
        btVector3 low = from;
        btVector3 high = from;
        low.setMin(to);
        high.setMax(to);
        Leaves along;
        broadphase.VisitLeaves(low - half, high + half, ~0u, along);
        RayGather ray(from, to);
        broadphase.native().rayTest(from, to, ray, -half, half);
        auto next = along.found.begin();
        for (const btCollisionObject* object : ray.found) {
            next = std::find(next, along.found.end(), object);
            ASSERT_NE(next, along.found.end()) << "the ray met a leaf the box walk did not, or met it out of order";
            ++next;
        }
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    GroupedBroadphase broadphase;
    std::mt19937 rng{18};
    std::vector<Thing> things = std::vector<Thing>(80);
};

TEST_F(GroupedBroadphaseTest, PairsExactlyTheAllowedOverlapsAsObjectsMoveRestAndComeAndGo) {
    for (Thing& thing : things) Enter(thing);
    for (int step = 0; step < 120; ++step) {
        for (Thing& thing : things) {
            switch (rng() % 8) {
                case 0: Move(thing, Point(0.03f)); break;   // within its widened box
                case 1: Move(thing, Point(0.5f)); break;    // out of it
                case 2: Move(thing, Point(8.0f)); break;    // a jump
                case 3: break;                              // at rest, sooner or later in the resting tree
                case 4: if (step % 10 == 0) { Leave(thing); Enter(thing); } break;
                case 5: Move(thing, btVector3(0.2f, 0.0f, 0.1f)); break;  // steadily away from where it entered
                default: break;
            }
        }
        broadphase.native().calculateOverlappingPairs(&dispatcher);
        ExpectPairsAndQueriesRight();
        if (HasFailure()) FAIL() << "at step " << step;
    }
    for (Thing& thing : things) Leave(thing);
    EXPECT_EQ(broadphase.native().getOverlappingPairCache()->getNumOverlappingPairs(), 0);
}

}  // namespace
