/*
 * Exercises an object pool through the actions it runs, its three counts and the errors it logs.
 * The fixture builds pools of plain ids whose actions append lines to a shared event list, so a
 * test can compare the order of creation, get, release and destruction with what it expects. Kept
 * objects are handed out again, last released first, and creation is the fallback when none is
 * kept. The later tests build their pools directly, to cover absent actions and objects that can
 * be moved but not copied.
 */
#include "engine/pool/ObjectPool.h"

#include "CaseName.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Objects are plain ids; every action writes a line so tests can read the sequence back.
class ObjectPoolTest : public ::testing::Test {
protected:
    // The actions capture the fixture, so a pool must not outlive it. Ids count up from 1, which
    // makes an id also tell how many objects had been created by then.
    ObjectPool<int> MakePool(std::size_t defaultCapacity = 10, std::size_t maxSize = 10000) {
        return ObjectPool<int>({[this] {
                                    events.push_back("create " + std::to_string(++created));
                                    return created;
                                },
                                [this](int& id) { events.push_back("get " + std::to_string(id)); },
                                [this](int& id) { events.push_back("release " + std::to_string(id)); },
                                [this](int& id) { events.push_back("destroy " + std::to_string(id)); }},
                               defaultCapacity, maxSize);
    }

    // In each use the total equals active plus inactive: objects still out count towards it,
    // destroyed ones do not.
    void ExpectCounts(const ObjectPool<int>& pool, std::size_t all, std::size_t active, std::size_t inactive) {
        EXPECT_EQ(pool.CountAll(), all);
        EXPECT_EQ(pool.CountActive(), active);
        EXPECT_EQ(pool.CountInactive(), inactive);
    }

    int created = 0;
    std::vector<std::string> events;
};

TEST_F(ObjectPoolTest, NothingIsCreatedBeforeTheFirstGet) {
    // The default capacity does not prefill the pool, so even 25 leaves all counts at zero.
    const ObjectPool<int> pool = MakePool(25);
    EXPECT_TRUE(events.empty());
    ExpectCounts(pool, 0, 0, 0);
}

TEST_F(ObjectPoolTest, GetReusesTheMostRecentlyReleasedObject) {
    ObjectPool<int> pool = MakePool();
    const int a = pool.Get(), b = pool.Get(), c = pool.Get();
    pool.Release(a);
    pool.Release(b);
    ExpectCounts(pool, 3, 1, 2);

    // Last in, first out: b (2) went back after a (1), so it comes out first. The pool is then
    // empty and the third Get has to create 4.
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    const int d = pool.Get();
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    EXPECT_NE(d, c);
    ExpectCounts(pool, 4, 4, 0);
}

TEST_F(ObjectPoolTest, ActionsRunInOrder) {
    ObjectPool<int> pool = MakePool(10, 1);
    const int first = pool.Get();
    const int second = pool.Get();
    pool.Release(first);
    pool.Release(second);  // the pool holds one already: this one goes
    EXPECT_EQ(pool.Get(), first);
    pool.Release(first);
    pool.Clear();
    // The object that finds the pool full still gets its release action before being destroyed,
    // hence "release 2" ahead of "destroy 2".
    EXPECT_EQ(events, (std::vector<std::string>{"create 1", "get 1", "create 2", "get 2", "release 1", "release 2",
                                                "destroy 2", "get 1", "release 1", "destroy 1"}));
}

// The expected number kept is the smaller of the maximum and the number released; a maximum of 0
// keeps nothing.
struct MaxSizeCase {
    std::size_t maxSize;
    int released;
    std::size_t expectedKept;
};

class ObjectPoolMaxSizeTest : public ObjectPoolTest, public ::testing::WithParamInterface<MaxSizeCase> {};

TEST_P(ObjectPoolMaxSizeTest, ReleasesBeyondTheMaximumAreDestroyed) {
    const MaxSizeCase& c = GetParam();
    ObjectPool<int> pool = MakePool(10, c.maxSize);
    std::vector<int> out;
    // All objects are taken before the first goes back. Alternating Get and Release would reuse a
    // kept object and never fill a pool with a maximum above 1.
    for (int i = 0; i < c.released; ++i) out.push_back(pool.Get());
    for (int id : out) pool.Release(id);

    std::vector<std::string> destroyed;
    for (const std::string& line : events) {
        if (line.rfind("destroy ", 0) == 0) destroyed.push_back(line);
    }
    // The first ones back are kept; the late ones find the pool full.
    std::vector<std::string> expected;
    // With a maximum of 2 and four released, indexes 2 and 3 remain, giving "destroy 3" and
    // "destroy 4".
    for (int i = static_cast<int>(c.expectedKept); i < c.released; ++i) expected.push_back("destroy " + std::to_string(out[i]));
    EXPECT_EQ(destroyed, expected);
    ExpectCounts(pool, c.expectedKept, 0, c.expectedKept);
}

INSTANTIATE_TEST_SUITE_P(Limits, ObjectPoolMaxSizeTest,
                         ::testing::Values(MaxSizeCase{2, 4, 2}, MaxSizeCase{0, 3, 0}, MaxSizeCase{10, 3, 3}),
                         ::test::NamedBy<MaxSizeCase>([](const MaxSizeCase& c) { return fmt::format("max {} released {}", c.maxSize, c.released); }));

TEST_F(ObjectPoolTest, ReleasingAKeptObjectAgainIsReportedAndIgnored) {
    ObjectPool<int> pool = MakePool();
    const int id = pool.Get();
    pool.Release(id);

    std::vector<std::string> errors;
    // The listener refers to a local vector, so it is removed before the assertion below, which
    // can leave the test early.
    const auto token = Log::AddListener([&](LogSeverity severity, std::string_view line) {
        if (severity == LogSeverity::Error) errors.emplace_back(line);
    });
    pool.Release(id);
    Log::RemoveListener(token);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Trying to release an object that has already been released to the pool.");
    EXPECT_EQ(events.back(), "release " + std::to_string(id));  // on-release ran only the first time
    ExpectCounts(pool, 1, 0, 1);
    // Had it been kept twice, both Gets would hand out the same object.
    EXPECT_EQ(pool.Get(), id);
    // The single kept entry is gone by now, so this Get creates id 2.
    EXPECT_NE(pool.Get(), id);
}

TEST_F(ObjectPoolTest, ClearDestroysOnlyTheKeptObjects) {
    ObjectPool<int> pool = MakePool();
    const int a = pool.Get(), b = pool.Get(), c = pool.Get();
    pool.Release(a);
    pool.Release(c);
    // Drops the setup's lines, leaving just what Clear writes.
    events.clear();

    pool.Clear();
    // Clear goes through the kept objects in the order they were released, the reverse of the
    // order Get would use.
    EXPECT_EQ(events, (std::vector<std::string>{"destroy " + std::to_string(a), "destroy " + std::to_string(c)}));
    ExpectCounts(pool, 1, 1, 0);

    // The object that was out still belongs to the pool and comes back normally.
    pool.Release(b);
    ExpectCounts(pool, 1, 0, 1);
    EXPECT_EQ(pool.Get(), b);
}

TEST_F(ObjectPoolTest, ForeignObjectsJoinThePool) {
    ObjectPool<int> pool = MakePool();
    // An id the pool never created raises the total from 0 to 1, while the active count stays at 0
    // instead of dropping below it.
    pool.Release(42);
    ExpectCounts(pool, 1, 0, 1);
    EXPECT_EQ(pool.Get(), 42);
    EXPECT_EQ(created, 0);
}

TEST(ObjectPoolActionsTest, AbsentActionsAreSkipped) {
    int next = 0;
    ObjectPool<int> pool({[&] { return ++next; }, {}, {}, {}}, 10, 1);
    const int a = pool.Get(), b = pool.Get();
    pool.Release(a);
    pool.Release(b);  // over the maximum, with no on-destroy: simply dropped
    EXPECT_EQ(pool.CountAll(), 1u);
    pool.Clear();
    EXPECT_EQ(pool.CountAll(), 0u);
}

TEST(ObjectPoolActionsTest, GetWithoutCreateReportsAnError) {
    // With no create action, Get falls back to a value-initialized object, 0 for int, and leaves
    // it out of the total.
    ObjectPool<int> pool(ObjectPool<int>::Actions{});
    int errors = 0;
    const auto token = Log::AddListener([&](LogSeverity severity, std::string_view) { errors += severity == LogSeverity::Error; });
    EXPECT_EQ(pool.Get(), 0);
    Log::RemoveListener(token);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(pool.CountAll(), 0u);
}

TEST(ObjectPoolActionsTest, MoveOnlyObjectsComeBackIntact) {
    ObjectPool<std::unique_ptr<int>> pool({[] { return std::make_unique<int>(7); }, {}, {}, {}});
    std::unique_ptr<int> object = pool.Get();
    // The address is taken before the move, which leaves the local pointer null. Finding it again
    // afterwards proves the same allocation went in and came out.
    int* const address = object.get();
    pool.Release(std::move(object));
    const std::unique_ptr<int> again = pool.Get();
    EXPECT_EQ(again.get(), address);
    EXPECT_EQ(*again, 7);
}

}  // namespace
}  // namespace engine
