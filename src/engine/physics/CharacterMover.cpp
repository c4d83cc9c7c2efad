#include "engine/physics/CharacterMover.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/GroupedBroadphase.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kSlideIterations = 4;
constexpr float kMinimumMove = 1e-5f;
// Penetrations shallower than this are left alone: resting contacts sit about there.
constexpr float kPenetrationSlop = 1e-3f;
// A normal this far from horizontal puts the contact below (or above) the capsule.
constexpr float kFloorNormalY = 0.1f;
// Ground this far beyond the skin still counts as stood on.
constexpr float kGroundProbe = 0.01f;
// The gathering box of a move is grown by this much per unit of its farthest coordinate, some
// hundreds of float steps, so that rounding never leaves out a leaf one of its sweeps meets.
constexpr btScalar kRoundingPad = 1e-4f;
// A surface whose normal is this close to square with a sweep is moved along, not into.
constexpr float kAlong = 1e-4f;

btTransform At(const glm::vec3& position) { return btTransform(btMatrix3x3::getIdentity(), ToBullet(position)); }

// What the controller may touch: colliders outside its own object tree on layers it collides with.
bool IsPeer(const BulletWorld& world, const Collider& controller, const btCollisionObject& self,
            const btCollisionObject& other, bool trigger) {
    if (&other == &self || ((other.getUserIndex() & BulletWorld::Trigger) != 0) != trigger) return false;
    const Collider* collider = BulletWorld::ColliderOf(other);
    if (!collider || collider->transform().IsChildOf(controller.transform())) return false;
    return world.Collides(controller, collider->gameObject().layer());
}

// Bullet's continuous cast calls shapes this close touching.
constexpr btScalar kTouch = 0.001f;

// The closest point of a triangle to `p` (by the regions of its vertices, edges and face).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 ab = b - a;
    const btVector3 ac = c - a;
    const btVector3 ap = p - a;
    const btScalar d1 = ab.dot(ap);
    const btScalar d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp);
    const btScalar d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp);
    const btScalar d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const btScalar denominator = 1 / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// Where a sphere of `radius` at `centre`, moving along unit `direction`, first meets a
// triangle: the least travel, or a negative value if it never does. The sphere meets the face,
// an edge's cylinder or a vertex, whichever comes first.
btScalar SphereMeetsTriangle(const btVector3& centre, const btVector3& direction, btScalar radius,
                             const btVector3* triangle) {
    btScalar best = -1;
    const auto keep = [&](btScalar travel) {
        if (travel >= 0 && (best < 0 || travel < best)) best = travel;
    };
    const btVector3 cross = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
    const btScalar area = cross.length();
    if (area > SIMD_EPSILON) {
        // Facing the sphere; the winding test below keeps the triangle's own normal.
        btVector3 normal = cross / area;
        btScalar height = normal.dot(centre - triangle[0]);
        if (height < 0) {
            normal = -normal;
            height = -height;
        }
        const btScalar approach = -normal.dot(direction);
        if (approach > SIMD_EPSILON && height >= radius) {
            const btScalar travel = (height - radius) / approach;
            const btVector3 foot = centre + direction * travel - normal * radius;
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i) {
                const btVector3& a = triangle[i];
                const btVector3& b = triangle[(i + 1) % 3];
                inside = (b - a).cross(foot - a).dot(cross) >= 0;
            }
            if (inside) keep(travel);
        }
    }
    for (int i = 0; i < 3; ++i) {
        const btVector3& a = triangle[i];
        const btVector3 edge = triangle[(i + 1) % 3] - a;
        const btVector3 offset = centre - a;
        // The edge's cylinder: |(offset + direction t) x edge| = radius |edge|.
        const btScalar edge2 = edge.length2();
        const btScalar along = direction.dot(edge);
        const btScalar offsetAlong = offset.dot(edge);
        const btScalar qa = edge2 - along * along;
        const btScalar qb = edge2 * offset.dot(direction) - along * offsetAlong;
        const btScalar qc = edge2 * (offset.length2() - radius * radius) - offsetAlong * offsetAlong;
        if (qa > SIMD_EPSILON && edge2 > SIMD_EPSILON) {
            const btScalar discriminant = qb * qb - qa * qc;
            if (discriminant >= 0) {
                const btScalar travel = (-qb - std::sqrt(discriminant)) / qa;
                const btScalar at = (offsetAlong + travel * along) / edge2;
                if (at >= 0 && at <= 1) keep(travel);
            }
        }
        // The vertex's sphere.
        const btScalar b = offset.dot(direction);
        const btScalar c = offset.length2() - radius * radius;
        const btScalar discriminant = b * b - c;
        if (b < 0 && discriminant >= 0) keep(-b - std::sqrt(discriminant));
    }
    return best;
}

// Bullet's mesh sweep gives every triangle the swept box reaches a GJK time-of-impact. Walking,
// nearly all of a capsule's mesh work is its sweeps straight down (landing after the step up, the
// ground probe) onto the triangles it stands on; those are met here in closed form. Every other
// sweep gets Bullet's own cast per triangle, as Bullet would run it.
struct MeshTriangleCast : btTriangleConvexcastCallback {
    MeshTriangleCast(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                     const btTransform& meshPose, const btBvhTriangleMeshShape& mesh,
                     btCollisionWorld::ConvexResultCallback& result, const btCollisionObject& object)
        : btTriangleConvexcastCallback(&shape, from, to, meshPose, mesh.getMargin()),
          result(result),
          object(object),
          toMesh(meshPose.inverse()),
          fromLocal(toMesh * from.getOrigin()),
          toLocal(toMesh * to.getOrigin()),
          rotation(toMesh.getBasis() * to.getBasis()) {
        // A capsule swept along its own axis meets a triangle first with its leading cap, unless
        // it already touches it: that case has a closed form, cheaper than the GJK cast.
        if (shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return;
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        const btVector3 motion = toLocal - fromLocal;
        length = motion.length();
        if (!(length > SIMD_EPSILON)) return;
        direction = motion / length;
        const btVector3 axis = rotation.getColumn(capsule.getUpAxis());
        if (axis.cross(direction).length() > 1e-6f) return;
        alongAxis = true;
        cap = fromLocal + axis * (axis.dot(direction) >= 0 ? capsule.getHalfHeight() : -capsule.getHalfHeight());
        capRadius = capsule.getRadius() + mesh.getMargin();
    }

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        if (!alongAxis) {
            btTriangleConvexcastCallback::processTriangle(triangle, partId, triangleIndex);
            return;
        }
        const btVector3 touched = ClosestOnTriangle(cap, triangle[0], triangle[1], triangle[2]);
        btScalar travel = 0;
        if ((cap - touched).length() > capRadius + kTouch) {
            travel = SphereMeetsTriangle(cap, direction, capRadius, triangle);
            if (travel < 0 || travel > length) return;
        }
        const btScalar fraction = travel / length;
        if (fraction >= m_hitFraction) return;
        const btVector3 centre = cap + direction * travel;
        const btVector3 point = ClosestOnTriangle(centre, triangle[0], triangle[1], triangle[2]);
        btVector3 normal = centre - point;
        if (!(normal.length() > SIMD_EPSILON)) return;
        normal.normalize();
        reportHit(m_triangleToWorld.getBasis() * normal, m_triangleToWorld * point, fraction, partId, triangleIndex);
    }

    // As Bullet reports a mesh hit to a sweep's callback.
    btScalar reportHit(const btVector3& normal, const btVector3& point, btScalar fraction, int partId,
                       int triangleIndex) override {
        if (fraction > result.m_closestHitFraction) return fraction;
        btCollisionWorld::LocalShapeInfo shapeInfo;
        shapeInfo.m_shapePart = partId;
        shapeInfo.m_triangleIndex = triangleIndex;
        btCollisionWorld::LocalConvexResult hit(&object, &shapeInfo, normal, point, fraction);
        return result.addSingleResult(hit, true);
    }

    void Run(btBvhTriangleMeshShape& mesh) {
        m_hitFraction = result.m_closestHitFraction;
        btVector3 low;
        btVector3 high;
        m_convexShape->getAabb(btTransform(rotation), low, high);
        mesh.performConvexcast(this, fromLocal, toLocal, low, high);
    }

    btCollisionWorld::ConvexResultCallback& result;
    const btCollisionObject& object;
    btTransform toMesh;
    btVector3 fromLocal;
    btVector3 toLocal;
    btMatrix3x3 rotation;
    bool alongAxis = false;
    btScalar length = 0;
    btVector3 direction;
    btVector3 cap;
    btScalar capRadius = 0;
};

struct BlockingSweep : btCollisionWorld::ClosestConvexResultCallback {
    BlockingSweep(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), direction((to - from).normalized()) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Surfaces we touch but move away from, or along, are not in the way.
        if (normal.dot(direction) > -kAlong) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    btVector3 direction;
};

// The test Bullet's sweep puts to each broadphase leaf: the sweep's centre line against the
// leaf's box grown by the shape's own, set up exactly as Bullet sets it up.
class LeafRay {
public:
    // `shapeMin` and `shapeMax`: the shape's box about its centre, unturned.
    LeafRay(const btVector3& from, const btVector3& to, const glm::vec3& shapeMin, const glm::vec3& shapeMax)
        : _from(from), _shapeMin(ToBullet(shapeMin)), _shapeMax(ToBullet(shapeMax)) {
        const btVector3 along = to - from;
        const btVector3 direction = along.fuzzyZero() ? btVector3(0, 0, 0) : along.normalized();
        for (int axis = 0; axis < 3; ++axis) {
            _inverse[axis] = direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[axis];
            _signs[axis] = _inverse[axis] < 0;
        }
        _length = direction.dot(along);
    }

    bool Meets(const glm::vec3& leafMin, const glm::vec3& leafMax) const {
        const btVector3 bounds[2] = {ToBullet(leafMin) - _shapeMax, ToBullet(leafMax) - _shapeMin};
        btScalar enter = 1;
        return btRayAabb2(_from, _inverse, _signs, bounds, enter, 0, _length);
    }

private:
    btVector3 _from;
    btVector3 _inverse{0, 0, 0};
    unsigned _signs[3] = {};
    btScalar _length = 0;
    btVector3 _shapeMin;
    btVector3 _shapeMax;
};

// The box Bullet sweeps for a shape: its own at the start's rotation, grown by nothing for a
// sweep that does not turn.
void UnturnedBox(const btConvexShape& shape, glm::vec3& min, glm::vec3& max) {
    btVector3 low;
    btVector3 high;
    shape.getAabb(btTransform::getIdentity(), low, high);
    min = ToGlm(low);
    max = ToGlm(high);
}

// The solids a move's sweeps may meet, in the order Bullet's walk of the trees meets them.
struct NearbyGather : GroupedBroadphase::LeafVisitor {
    NearbyGather(const BulletWorld& world, const Collider& controller, const btCollisionObject& self,
                 std::vector<CharacterMover::Nearby>& nearby)
        : world(world), controller(controller), self(self), nearby(nearby) {}

    void Visit(btCollisionObject& object, const btVector3& leafMin, const btVector3& leafMax) override {
        if (!IsPeer(world, controller, self, object, false)) return;
        CharacterMover::Nearby& entry = nearby.emplace_back();
        entry.object = &object;
        entry.leafMin = ToGlm(leafMin);
        entry.leafMax = ToGlm(leafMax);
        const Collider& collider = *BulletWorld::ColliderOf(object);
        entry.ground = collider.groundSurface();
        if (entry.ground) {
            entry.toWorld = collider.transform().localToWorldMatrix();
            entry.toLocal = collider.transform().worldToLocalMatrix();
            entry.up = glm::normalize(glm::vec3(entry.toWorld[1]));
        }
    }

    const BulletWorld& world;
    const Collider& controller;
    const btCollisionObject& self;
    std::vector<CharacterMover::Nearby>& nearby;
};

struct TriggerSweep : btCollisionWorld::ConvexResultCallback {
    TriggerSweep(const BulletWorld& world, const Collider& controller, const btCollisionObject& self,
                 Collider** results, int capacity)
        : world(world), controller(controller), self(self), results(results), capacity(capacity) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return count < capacity &&
               IsPeer(world, controller, self, *static_cast<const btCollisionObject*>(proxy->m_clientObject), true);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        Collider* collider = BulletWorld::ColliderOf(*result.m_hitCollisionObject);
        if (count < capacity && std::find(results, results + count, collider) == results + count) {
            results[count++] = collider;
        }
        // Keep the closest fraction at 1 so that every trigger along the way is reported.
        return m_closestHitFraction;
    }

    const BulletWorld& world;
    const Collider& controller;
    const btCollisionObject& self;
    Collider** results;
    int capacity;
    int count = 0;
};

// The deepest overlap of the capsule with the solids it is tested against, one by one.
struct PenetrationTest : btCollisionWorld::ContactResultCallback {
    explicit PenetrationTest(const btCollisionObject& self) : self(self) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() < deepest) {
            deepest = point.getDistance();
            // The normal points from the second object towards the first.
            const btVector3 normal = a->getCollisionObject() == &self ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            outward = ToGlm(normal);
        }
        return 0.0f;
    }

    const btCollisionObject& self;
    float deepest = 0.0f;
    glm::vec3 outward{0.0f};
};

}  // namespace

CharacterMover::CharacterMover(const BulletWorld& world, const Collider& controller, btCollisionObject& self,
                               const Settings& settings, std::vector<Nearby>& nearby)
    : _world(world),
      _controller(controller),
      _self(self),
      _shape(*static_cast<const btConvexShape*>(self.getCollisionShape())),
      _settings(settings),
      _walkableNormalY(std::cos(glm::radians(std::clamp(settings.slopeLimitDegrees, 0.0f, 90.0f)))),
      _nearby(nearby) {
    UnturnedBox(_shape, _shapeMin, _shapeMax);
    const auto& capsule = static_cast<const btCapsuleShape&>(_shape);
    _radius = capsule.getRadius();
    _halfHeight = capsule.getHalfHeight();
}

glm::vec3 CharacterMover::Move(const glm::vec3& start, const glm::vec3& motion, unsigned& flags) const {
    const glm::vec3 across(motion.x, 0.0f, motion.z);
    const float acrossLength = glm::length(across);
    const bool walking = _settings.wasGrounded && acrossLength > kMinimumMove;
    const float lift = walking ? _settings.stepOffset : 0.0f;
    // Each pass moves at most its own motion (sliding only shortens what is left) and each sweep
    // looks a skin further: up by the rise and the lift, across, down by the lift and the fall,
    // then the ground probe.
    const float rise = std::max(0.0f, motion.y);
    const float fall = std::max(0.0f, -motion.y);
    const float reach = rise + 2.0f * lift + acrossLength + fall + kGroundProbe + _settings.skinWidth;
    // Gathered before pushing out too, which looks at what the capsule overlaps where it stands.
    GatherNearby(start, reach);
    const glm::vec3 position = Depenetrate(start);
    if (position != start) GatherNearby(position, reach);
    bool steep = false;
    glm::vec3 end = Passes(position, motion, lift, flags, steep);
    // Stepping up only to land on an edge or a steep face would climb walls bit by bit.
    if (steep) end = Passes(position, motion, 0.0f, flags, steep);

    // Standing still on the ground (within the skin) is still standing on it.
    if ((flags & Below) == 0) {
        const Hit ground = Sweep(end, {0.0f, -kGroundProbe, 0.0f});
        if (ground.found && ground.normal.y >= kFloorNormalY) flags |= Below;
    }
    Place(end);
    return end;
}

glm::vec3 CharacterMover::Passes(glm::vec3 position, const glm::vec3& motion, float lift, unsigned& flags,
                                 bool& steep) const {
    flags = 0;
    steep = false;
    // Up: the rise asked for, plus the step height, so that low ledges pass beneath.
    const float rise = std::max(0.0f, motion.y);
    const float before = position.y;
    position = Slide(position, {0.0f, rise + lift, 0.0f}, Pass::Vertical, flags);
    const float lifted = std::clamp(position.y - before - rise, 0.0f, lift);

    position = Slide(position, {motion.x, 0.0f, motion.z}, Pass::Across, flags);

    // Down: the step height gained, plus the fall asked for.
    Hit landing;
    position = Slide(position, {0.0f, -(lifted + std::max(0.0f, -motion.y)), 0.0f}, Pass::Vertical, flags, &landing);
    steep = lifted > 0.0f && landing.found && !Walkable(landing.normal);
    return position;
}

int CharacterMover::SweptTriggers(const glm::vec3& start, const glm::vec3& end, Collider** results,
                                  int capacity) const {
    TriggerSweep sweep(_world, _controller, _self, results, capacity);
    _world.world().convexSweepTest(&_shape, At(start), At(end), sweep);
    return sweep.count;
}

// Bullet's sweep walks its broadphase trees for every sweep and filters each leaf it meets.
// A move sweeps four or five times within the same small space, so its solids are gathered once
// and each sweep puts Bullet's own leaf test and cast to those alone, in Bullet's order: on
// equally close hits the one met first or last wins, as in Bullet.
void CharacterMover::GatherNearby(const glm::vec3& position, float reach) const {
    _nearby.clear();
    const btVector3 shapeMin = ToBullet(position + _shapeMin);
    const btVector3 shapeMax = ToBullet(position + _shapeMax);
    btVector3 farthest = shapeMin.absolute();
    farthest.setMax(shapeMax.absolute());
    const btScalar grow = reach + kRoundingPad * (1 + reach + std::max({farthest.x(), farthest.y(), farthest.z()}));
    const btVector3 pad(grow, grow, grow);
    NearbyGather gather(_world, _controller, _self, _nearby);
    // Triggers are never solids to a move.
    constexpr unsigned kSolids = (1u << BulletWorld::Static) | (1u << BulletWorld::Dynamic);
    _world.broadphase().VisitLeaves(shapeMin - pad, shapeMax + pad, kSolids, gather);
    _gatheredAt = position;
    _gatheredReach = reach;
}

bool CharacterMover::GroundPlane(Nearby& nearby, const glm::vec3& position, GroundSurface::Plane& plane) const {
    // The place across the ground: the position with its height along the frame's up taken out.
    const glm::vec3 place = position - nearby.up * glm::dot(nearby.up, position);
    if (!nearby.asked || nearby.askedAt != place) {
        nearby.asked = true;
        nearby.askedAt = place;
        GroundSurface::Plane surface;
        nearby.onGround = nearby.ground->PlaneAt(glm::vec3(nearby.toLocal * glm::vec4(position, 1.0f)), surface);
        if (nearby.onGround) {
            nearby.plane.point = glm::vec3(nearby.toWorld * glm::vec4(surface.point, 1.0f));
            // Normals turn by the inverse's transpose, so that a scaled frame keeps them square.
            nearby.plane.normal = glm::normalize(glm::transpose(glm::mat3(nearby.toLocal)) * surface.normal);
        }
    }
    plane = nearby.plane;
    // A surface holds up only what stands with its centre above it.
    return nearby.onGround && glm::dot(plane.normal, position - plane.point) >= 0.0f;
}

float CharacterMover::Clearance(const GroundSurface::Plane& plane, const glm::vec3& position) const {
    // The capsule's lowest point towards the plane is on the round end facing it.
    const glm::vec3 end(0.0f, plane.normal.y >= 0.0f ? -_halfHeight : _halfHeight, 0.0f);
    return glm::dot(plane.normal, position + end - plane.point) - _radius;
}

CharacterMover::Hit CharacterMover::Sweep(const glm::vec3& from, const glm::vec3& motion) const {
    Hit hit;
    const float length = glm::length(motion);
    if (length < kMinimumMove) return hit;
    const float reach = length + _settings.skinWidth;
    const glm::vec3 direction = motion / length;
    // Surfaces first, in closed form: on the open road nothing else is near, and Bullet is not
    // asked at all. As in Bullet, only a nearer hit counts, so a surface wins a tie.
    btScalar closest = 1;
    bool others = false;
    for (Nearby& nearby : _nearby) {
        if (!nearby.ground) {
            others = true;
            continue;
        }
        // The surface's plane where the capsule starts: a step's sweeps are short next to the
        // bends of anything walked on.
        GroundSurface::Plane plane;
        if (!GroundPlane(nearby, from, plane)) continue;
        // As the blocking sweep, surfaces moved along or away from are not in the way.
        const float approach = -glm::dot(plane.normal, direction);
        if (approach <= kAlong) continue;
        const btScalar fraction = std::max(0.0f, Clearance(plane, from)) / approach / reach;
        if (fraction >= closest) continue;
        closest = fraction;
        hit.found = true;
        hit.normal = plane.normal;
    }
    // Bullet asks no further once a hit lies at the very start.
    if (others && closest > 0) {
        const glm::vec3 to = from + direction * reach;
        const btTransform start = At(from);
        const btTransform end = At(to);
        BlockingSweep sweep(start.getOrigin(), end.getOrigin());
        sweep.m_closestHitFraction = closest;
        const LeafRay ray(start.getOrigin(), end.getOrigin(), _shapeMin, _shapeMax);
        for (Nearby& nearby : _nearby) {
            if (nearby.ground) continue;
            if (sweep.m_closestHitFraction == btScalar(0)) break;
            if (!ray.Meets(nearby.leafMin, nearby.leafMax)) continue;
            btCollisionObject& object = *nearby.object;
            btCollisionShape* shape = object.getCollisionShape();
            if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
                auto& mesh = *static_cast<btBvhTriangleMeshShape*>(shape);
                MeshTriangleCast cast(_shape, start, end, object.getWorldTransform(), mesh, sweep, object);
                cast.Run(mesh);
            } else {
                btCollisionWorld::objectQuerySingle(&_shape, start, end, &object, shape, object.getWorldTransform(), sweep,
                                                    0);
            }
        }
        // Only a hit Bullet took has an object: its fraction started at the surfaces' closest.
        if (sweep.m_hitCollisionObject) {
            closest = sweep.m_closestHitFraction;
            hit.found = true;
            hit.normal = glm::normalize(ToGlm(sweep.m_hitNormalWorld));
        }
    }
    if (hit.found) hit.distance = closest * reach;
    return hit;
}

glm::vec3 CharacterMover::Slide(glm::vec3 position, glm::vec3 motion, Pass pass, unsigned& flags, Hit* last) const {
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(motion);
        if (length < kMinimumMove) break;
        const glm::vec3 direction = motion / length;
        const Hit hit = Sweep(position, motion);
        if (!hit.found) {
            position += motion;
            break;
        }
        const float travel = std::clamp(hit.distance - _settings.skinWidth, 0.0f, length);
        position += direction * travel;
        Classify(hit.normal, flags);
        if (last) *last = hit;
        // Up and down passes stop where they touch: no sliding down slopes or along ceilings.
        if (pass == Pass::Vertical) break;
        glm::vec3 plane = hit.normal;
        if (!Walkable(plane)) {
            // Too steep to climb: slide along it as along a wall.
            plane.y = 0.0f;
            const float planeLength = glm::length(plane);
            if (planeLength < kMinimumMove) break;
            plane /= planeLength;
        }
        motion = direction * (length - travel);
        motion -= plane * glm::dot(motion, plane);
    }
    return position;
}

// What Bullet's contact test would find, put to the gathered solids the capsule's box overlaps,
// and to the surfaces in closed form.
glm::vec3 CharacterMover::Depenetrate(glm::vec3 position) const {
    for (int i = 0; i < kSlideIterations; ++i) {
        if (glm::any(glm::greaterThan(glm::abs(position - _gatheredAt), glm::vec3(_gatheredReach)))) {
            GatherNearby(position, std::max(_gatheredReach, 0.0f));
        }
        Place(position);
        PenetrationTest test(_self);
        const btVector3 boxMin = ToBullet(position + _shapeMin);
        const btVector3 boxMax = ToBullet(position + _shapeMax);
        for (Nearby& nearby : _nearby) {
            if (!TestAabbAgainstAabb2(boxMin, boxMax, ToBullet(nearby.leafMin), ToBullet(nearby.leafMax))) continue;
            if (!nearby.ground) {
                _world.world().contactPairTest(&_self, nearby.object, test);
                continue;
            }
            GroundSurface::Plane plane;
            if (!GroundPlane(nearby, position, plane)) continue;
            const float clearance = Clearance(plane, position);
            if (clearance < test.deepest) {
                test.deepest = clearance;
                test.outward = plane.normal;
            }
        }
        if (test.deepest >= -kPenetrationSlop) break;
        position += test.outward * -test.deepest;
    }
    return position;
}

void CharacterMover::Classify(const glm::vec3& normal, unsigned& flags) const {
    if (normal.y >= kFloorNormalY) {
        flags |= Below;
    } else if (normal.y <= -kFloorNormalY) {
        flags |= Above;
    } else {
        flags |= Sides;
    }
}

bool CharacterMover::Walkable(const glm::vec3& normal) const { return normal.y >= _walkableNormalY - 1e-4f; }

void CharacterMover::Place(const glm::vec3& position) const { _self.setWorldTransform(At(position)); }

}  // namespace engine
