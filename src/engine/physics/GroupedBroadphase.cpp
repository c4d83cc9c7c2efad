#include "engine/physics/GroupedBroadphase.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Steps an object keeps its widened box in the moving tree after its last move; as Bullet's.
constexpr int kStages = 2;
// The stage of objects in the resting tree.
constexpr int kResting = kStages;
// Nodes a depth-first walk of a tree keeps waiting: one per level of the tree, plus one.
constexpr int kWalkDepth = 128;
// How far a moving object's box may drift from where it last entered its tree before it is
// taken out and put back in afresh. Within it the box is refitted where it stands, a few merges
// up the tree instead of a removal and a walk down from the root: a crowd patrolling in step
// crosses its margins all on the same step, and re-inserting them all made that step spike.
// The tree then holds the span of an object's last moves, which for a patrol is its path: wide
// enough for a patrol across the road (under four units end to end) never to leave it.
constexpr btScalar kDrift = 4;

struct Proxy : btBroadphaseProxy {
    Proxy(const btVector3& min, const btVector3& max, void* client, int group, int mask)
        : btBroadphaseProxy(min, max, client, group, mask) {}
    btDbvtNode* leaf = nullptr;
    btDbvtVolume entered;  // the leaf's box when it last entered its tree, widened by kDrift
    Proxy* previous = nullptr;  // in its stage's list, while in a tree
    Proxy* next = nullptr;
    int stage = 0;
    int group = -1;
};

Proxy* ProxyOf(const btDbvtNode* leaf) { return static_cast<Proxy*>(leaf->data); }

// Bullet's hashed pair cache, but for the order it hands pairs to the narrow phase in when asked
// for a deterministic one: Bullet sorts every pair by its objects' ids on every step (and
// allocates for it); here that order is kept from one step to the next and made again only
// after a pair came or went, which most steps none do. The order itself is Bullet's.
class PairCache : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
        const int before = getNumOverlappingPairs();
        btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
        _stale = _stale || getNumOverlappingPairs() != before;
        return pair;
    }

    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override {
        const int before = getNumOverlappingPairs();
        void* data = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
        _stale = _stale || getNumOverlappingPairs() != before;
        return data;
    }

    using btHashedOverlappingPairCache::processAllOverlappingPairs;
    void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                    const btDispatcherInfo& info) override {
        if (!info.m_deterministicOverlappingPairs) {
            btHashedOverlappingPairCache::processAllOverlappingPairs(callback, dispatcher);
            return;
        }
        btBroadphasePairArray& pairs = getOverlappingPairArray();
        if (_stale) Reorder(pairs);
        // Pairs a callback asks to drop (the narrow phase never does) go after the walk: each
        // removal moves another pair into its place.
        _dropped.clear();
        for (const int index : _order) {
            btBroadphasePair& pair = pairs[index];
            if (callback->processOverlap(pair)) _dropped.emplace_back(pair.m_pProxy0, pair.m_pProxy1);
        }
        for (const auto& [a, b] : _dropped) removeOverlappingPair(a, b, dispatcher);
    }

private:
    // Bullet's order: by the first object's id, then the second's, highest first.
    void Reorder(const btBroadphasePairArray& pairs) {
        _order.resize(static_cast<std::size_t>(pairs.size()));
        std::iota(_order.begin(), _order.end(), 0);
        std::sort(_order.begin(), _order.end(), [&](int x, int y) {
            const btBroadphasePair& a = pairs[x];
            const btBroadphasePair& b = pairs[y];
            const int a0 = a.m_pProxy0->m_uniqueId;
            const int b0 = b.m_pProxy0->m_uniqueId;
            return a0 > b0 || (a0 == b0 && a.m_pProxy1->m_uniqueId > b.m_pProxy1->m_uniqueId);
        });
        _stale = false;
    }

    std::vector<int> _order;
    bool _stale = true;
    std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> _dropped;
};

}  // namespace

class GroupedBroadphase::Native : public btBroadphaseInterface {
public:
    Native(GroupOf groupOf, IdOf idOf, const std::array<unsigned, MaxGroups>& pairsWith)
        : _groupOf(groupOf), _idOf(idOf), _pairsWith(pairsWith), _pairs(std::make_unique<PairCache>()) {
        // Deep enough for any tree a level builds, so that queries in play never allocate.
        _walk.reserve(kWalkDepth);
        _rayStack.reserve(kWalkDepth);
    }

    btBroadphaseProxy* createProxy(const btVector3& min, const btVector3& max, int /*shapeType*/, void* client,
                                   int filterGroup, int filterMask, btDispatcher* /*dispatcher*/) override {
        auto* proxy = new Proxy(min, max, client, filterGroup, filterMask);
        const auto& object = *static_cast<const btCollisionObject*>(client);
        const int id = _idOf(object);
        // Made-up ids are negative, out of the way of given ones.
        proxy->m_uniqueId = id >= 0 ? id : --_lastMadeUpId;
        proxy->group = _groupOf(object);
        if (proxy->group < 0) return proxy;
        proxy->stage = _stage;
        Link(proxy);
        const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
        proxy->leaf = Insert(_groups[proxy->group].moving, box, *proxy);
        PairFinder finder(*this, *proxy);
        ForPairedTrees(*proxy, [&](btDbvt& tree) { tree.collideTV(tree.m_root, box, finder); });
        return proxy;
    }

    void destroyProxy(btBroadphaseProxy* base, btDispatcher* dispatcher) override {
        auto* proxy = static_cast<Proxy*>(base);
        if (proxy->leaf) {
            TreeOf(*proxy).remove(proxy->leaf);
            Unlink(proxy);
        }
        _pairs->removeOverlappingPairsContainingProxy(proxy, dispatcher);
        delete proxy;
        _needsCleanup = true;
    }

    void setAabb(btBroadphaseProxy* base, const btVector3& min, const btVector3& max, btDispatcher* /*dispatcher*/) override {
        auto* proxy = static_cast<Proxy*>(base);
        proxy->m_aabbMin = min;
        proxy->m_aabbMax = max;
        if (!proxy->leaf) return;
        Unlink(proxy);
        const bool resting = proxy->stage == kResting;
        proxy->stage = _stage;
        Link(proxy);
        btDbvtVolume box = btDbvtVolume::FromMM(min, max);
        Group& group = _groups[proxy->group];
        bool reinserted = true;
        if (resting) {
            group.resting.remove(proxy->leaf);
            proxy->leaf = Insert(group.moving, box, *proxy);
        } else if (proxy->leaf->volume.Contain(box)) {
            // Still within its widened box: nothing to do.
            reinserted = false;
        } else if (Intersect(proxy->leaf->volume, box)) {
            // Moved on: a new widened box, refitted in place while near where it entered.
            box.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
            if (proxy->entered.Contain(box)) {
                Refit(*proxy->leaf, box);
            } else {
                Reinsert(group.moving, box, *proxy);
            }
        } else {
            Reinsert(group.moving, box, *proxy);
        }
        if (!reinserted) return;
        _needsCleanup = true;
        PairFinder finder(*this, *proxy);
        ForPairedTrees(*proxy, [&](btDbvt& tree) { tree.collideTTpersistentStack(tree.m_root, proxy->leaf, finder); });
    }

    void getAabb(btBroadphaseProxy* proxy, btVector3& min, btVector3& max) const override {
        min = proxy->m_aabbMin;
        max = proxy->m_aabbMax;
    }

    void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback, const btVector3& min,
                 const btVector3& max) override {
        Visitor visitor(callback);
        ForEveryTree([&](btDbvt& tree) {
            tree.rayTestInternal(tree.m_root, from, to, callback.m_rayDirectionInverse, callback.m_signs,
                                 callback.m_lambda_max, min, max, _rayStack, visitor);
        });
    }

    void aabbTest(const btVector3& min, const btVector3& max, btBroadphaseAabbCallback& callback) override {
        WalkBox(btDbvtVolume::FromMM(min, max), [&](const btDbvtNode* leaf) { callback.process(ProxyOf(leaf)); });
    }

    void VisitLeaves(const btVector3& min, const btVector3& max, unsigned groups, LeafVisitor& visitor) {
        const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
        for (std::size_t g = 0; g < _groups.size(); ++g) {
            if ((groups & (1u << g)) == 0) continue;
            for (btDbvt* tree : {&_groups[g].moving, &_groups[g].resting}) {
                WalkTree(*tree, box, [&](const btDbvtNode* leaf) {
                    visitor.Visit(*static_cast<btCollisionObject*>(ProxyOf(leaf)->m_clientObject),
                                  leaf->volume.Mins(), leaf->volume.Maxs());
                });
            }
        }
    }

    // Once a step: trees tidied a little, objects that have not moved for a while put to rest,
    // and the pairs whose boxes parted dropped.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override {
        for (Group& group : _groups) {
            group.moving.optimizeIncremental(1);
            if (group.restingLeft > 0) {
                const int passes = 1 + group.resting.m_leaves / 100;
                group.resting.optimizeIncremental(passes);
                group.restingLeft = std::max(0, group.restingLeft - passes);
            }
        }
        _stage = (_stage + 1) % kStages;
        while (Proxy* proxy = _stages[_stage]) {
            Unlink(proxy);
            proxy->stage = kResting;
            Link(proxy);
            Group& group = _groups[proxy->group];
            group.moving.remove(proxy->leaf);
            proxy->leaf = Insert(group.resting, btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), *proxy);
            group.restingLeft = group.resting.m_leaves;
            _needsCleanup = true;
        }
        if (!_needsCleanup) return;
        _needsCleanup = false;
        btBroadphasePairArray& pairs = _pairs->getOverlappingPairArray();
        for (int i = 0; i < pairs.size();) {
            const btBroadphasePair& pair = pairs[i];
            Proxy* a = static_cast<Proxy*>(pair.m_pProxy0);
            Proxy* b = static_cast<Proxy*>(pair.m_pProxy1);
            if (Intersect(a->leaf->volume, b->leaf->volume)) {
                ++i;
            } else {
                // Moves the last pair into this place.
                _pairs->removeOverlappingPair(a, b, dispatcher);
            }
        }
    }

    btOverlappingPairCache* getOverlappingPairCache() override { return _pairs.get(); }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return _pairs.get(); }

    void getBroadphaseAabb(btVector3& min, btVector3& max) const override {
        btDbvtVolume bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
        bool any = false;
        for (const Group& group : _groups) {
            for (const btDbvt* tree : {&group.moving, &group.resting}) {
                if (tree->empty()) continue;
                if (any) {
                    Merge(bounds, tree->m_root->volume, bounds);
                } else {
                    bounds = tree->m_root->volume;
                }
                any = true;
            }
        }
        min = bounds.Mins();
        max = bounds.Maxs();
    }

    void printStats() override {}

private:
    struct Group {
        btDbvt moving;
        btDbvt resting;
        int restingLeft = 0;  // optimisation passes the resting tree still gets after it changed
    };

    // Pairs every leaf it meets with the proxy being placed.
    struct PairFinder : btDbvt::ICollide {
        PairFinder(Native& owner, Proxy& proxy) : owner(owner), proxy(proxy) {}
        using btDbvt::ICollide::Process;
        void Process(const btDbvtNode* a, const btDbvtNode* b) override {
            if (a != b) owner._pairs->addOverlappingPair(ProxyOf(a), ProxyOf(b));
        }
        void Process(const btDbvtNode* leaf) override { Process(leaf, proxy.leaf); }
        Native& owner;
        Proxy& proxy;
    };

    // Hands every leaf a query meets to its callback.
    struct Visitor : btDbvt::ICollide {
        explicit Visitor(btBroadphaseAabbCallback& callback) : callback(callback) {}
        using btDbvt::ICollide::Process;
        void Process(const btDbvtNode* leaf) override { callback.process(ProxyOf(leaf)); }
        btBroadphaseAabbCallback& callback;
    };

    static btDbvtNode* Insert(btDbvt& tree, const btDbvtVolume& box, Proxy& proxy) {
        Entered(box, proxy);
        return tree.insert(box, &proxy);
    }

    static void Reinsert(btDbvt& tree, btDbvtVolume& box, Proxy& proxy) {
        Entered(box, proxy);
        tree.update(proxy.leaf, box);
    }

    static void Entered(const btDbvtVolume& box, Proxy& proxy) {
        proxy.entered = box;
        proxy.entered.Expand(btVector3(kDrift, kDrift, kDrift));
    }

    // A leaf's new box where the leaf stands, its ancestors grown to hold it up to the first that
    // already does. They never shrink here, so once an object has been everywhere on its path
    // (a patrol's few units) its moves stop at its own leaf; how loose they get is bounded by
    // kDrift around where their leaves entered, and a removal below tightens them again.
    static void Refit(btDbvtNode& leaf, const btDbvtVolume& box) {
        leaf.volume = box;
        for (btDbvtNode* node = leaf.parent; node && !node->volume.Contain(box); node = node->parent) {
            Merge(node->volume, box, node->volume);
        }
    }

    btDbvt& TreeOf(const Proxy& proxy) {
        Group& group = _groups[proxy.group];
        return proxy.stage == kResting ? group.resting : group.moving;
    }

    template <typename Visit>
    void ForPairedTrees(const Proxy& proxy, Visit&& visit) {
        for (int g = 0; g < MaxGroups; ++g) {
            if ((_pairsWith[proxy.group] & (1u << g)) == 0) continue;
            visit(_groups[g].resting);
            visit(_groups[g].moving);
        }
    }

    template <typename Visit>
    void ForEveryTree(Visit&& visit) {
        for (Group& group : _groups) {
            visit(group.moving);
            visit(group.resting);
        }
    }

    // Bullet's own walk of every tree by a box, depth first in the order of its ray walk, here so
    // that its node test is inlined: a bullet's hit test makes one a frame.
    template <typename Leaf>
    void WalkBox(const btDbvtVolume& box, Leaf&& leaf) {
        ForEveryTree([&](btDbvt& tree) { WalkTree(tree, box, leaf); });
    }

    template <typename Leaf>
    void WalkTree(const btDbvt& tree, const btDbvtVolume& box, Leaf&& leaf) {
        if (!tree.m_root) return;
        _walk.clear();
        _walk.push_back(tree.m_root);
        while (!_walk.empty()) {
            const btDbvtNode* node = _walk.back();
            _walk.pop_back();
            if (!Intersect(node->volume, box)) continue;
            if (node->isinternal()) {
                _walk.push_back(node->childs[0]);
                _walk.push_back(node->childs[1]);
            } else {
                leaf(node);
            }
        }
    }

    void Link(Proxy* proxy) {
        Proxy*& head = _stages[proxy->stage];
        proxy->previous = nullptr;
        proxy->next = head;
        if (head) head->previous = proxy;
        head = proxy;
    }

    void Unlink(Proxy* proxy) {
        if (proxy->previous) {
            proxy->previous->next = proxy->next;
        } else {
            _stages[proxy->stage] = proxy->next;
        }
        if (proxy->next) proxy->next->previous = proxy->previous;
    }

    GroupOf _groupOf;
    IdOf _idOf;
    std::array<unsigned, MaxGroups> _pairsWith;
    std::unique_ptr<PairCache> _pairs;
    std::array<Group, MaxGroups> _groups;
    std::array<Proxy*, kStages + 1> _stages{};
    int _stage = 0;
    int _lastMadeUpId = 0;
    bool _needsCleanup = true;
    btAlignedObjectArray<const btDbvtNode*> _rayStack;
    std::vector<const btDbvtNode*> _walk;
};

GroupedBroadphase::GroupedBroadphase(GroupOf groupOf, IdOf idOf, const std::array<unsigned, MaxGroups>& pairsWith)
    : _native(std::make_unique<Native>(groupOf, idOf, pairsWith)) {}

GroupedBroadphase::~GroupedBroadphase() = default;

btBroadphaseInterface& GroupedBroadphase::native() const { return *_native; }

void GroupedBroadphase::VisitLeaves(const btVector3& min, const btVector3& max, unsigned groups,
                                     LeafVisitor& visitor) {
    _native->VisitLeaves(min, max, groups, visitor);
}

}  // namespace engine
