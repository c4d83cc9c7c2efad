#pragma once
// The broadphase of a BulletWorld: Bullet's dynamic bounding-box trees with the rules of its
// btDbvtBroadphase (a moved object's box is widened by a margin and re-inserted, with a search
// for new pairs, only when it leaves the widened box; an object at rest for two steps moves to a
// tree of resting objects with its exact box), but with a pair of trees per group of objects,
// and a box that moved on but stays near where it entered its tree refitted in place.
// An object that moved searches only the trees of the groups it may pair with, so a crowd of
// patrolling triggers never walks its own tree when triggers cannot pair with one another.
// Pairs whose boxes no longer overlap are dropped at the next step. An object of no group is
// in no tree: it pairs with nothing and no query meets it.
// Only names Bullet's types, so that it stays free of Bullet's headers.

#include <array>
#include <memory>

class btBroadphaseInterface;
class btCollisionObject;
class btVector3;

namespace engine {

class GroupedBroadphase {
public:
    static constexpr int MaxGroups = 4;
    // The group of an object, in [0, MaxGroups), or -1 for none; asked once, when it enters.
    using GroupOf = int (*)(const btCollisionObject& object);
    // The id of an object, unique among the objects in the broadphase at one time, or -1 to have
    // one made up; asked once, when it enters. Bullet orders pairs by their objects' ids, so ids
    // that stay with what the objects stand for keep the pair order, and with it the order of
    // contacts and of the solver, from following the order objects came and went in.
    using IdOf = int (*)(const btCollisionObject& object);
    // Bit h of pairsWith[g]: objects of groups g and h may pair. Must be symmetric.
    GroupedBroadphase(GroupOf groupOf, IdOf idOf, const std::array<unsigned, MaxGroups>& pairsWith);
    ~GroupedBroadphase();
    GroupedBroadphase(const GroupedBroadphase&) = delete;
    GroupedBroadphase& operator=(const GroupedBroadphase&) = delete;

    // What Bullet's world is given; owns its pair cache.
    btBroadphaseInterface& native() const;

    // Meets the leaves of a box query, each with its leaf's own box (wider than the object's
    // while it moves), for queries that test the leaves again by Bullet's rules themselves.
    struct LeafVisitor {
        virtual void Visit(btCollisionObject& object, const btVector3& leafMin, const btVector3& leafMax) = 0;

    protected:
        ~LeafVisitor() = default;
    };
    // Every leaf of the groups in the mask (bit g for group g) whose box overlaps [min, max], in
    // the order Bullet's ray walk meets them; a query that wants no triggers skips their trees.
    void VisitLeaves(const btVector3& min, const btVector3& max, unsigned groups, LeafVisitor& visitor);

private:
    class Native;
    std::unique_ptr<Native> _native;
};

}  // namespace engine
