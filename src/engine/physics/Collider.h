#pragma once
// Base of every physics shape on a game object. While the component is enabled on an active
// object it stands in its scene's PhysicsWorld (add the world to the scene before any collider):
// solid colliders block rigid bodies and character controllers, triggers only report overlaps.
// A collider is static unless a Rigidbody on the same object carries it; static colliders follow
// their object's Transform, polled once per physics step. Shapes are scaled by the object's
// lossy scale.
//
// Contacts call OnTriggerEnter/Stay/Exit or OnCollisionEnter/Stay/Exit on every component of
// both objects (disabled components included), and also on the attached Rigidbody's object when
// that is an ancestor. Disabling a collider, deactivating or destroying its object delivers the
// exits of its contacts at once. Two colliders of one object never touch each other, nor does a
// Rigidbody touch the colliders of its own child objects.

#include "engine/core/Component.h"
#include "engine/core/Bounds.h"

#include <memory>
#include <utility>

namespace engine {

class BulletCollider;
class GroundSurface;
class PhysicsWorld;
class Rigidbody;
class ShapeBuilder;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);

    // World box around the shape; empty (all zero) while the collider is not in a world.
    Bounds bounds() const;
    // The Rigidbody on this object or on its nearest ancestor, if any.
    Rigidbody* attachedRigidbody() const;

    // What a character controller walks on instead of this shape, if anything (see
    // GroundSurface); null by default.
    const GroundSurface* groundSurface() const { return _groundSurface.get(); }
    void SetGroundSurface(std::shared_ptr<const GroundSurface> surface) { _groundSurface = std::move(surface); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    // Subclasses call this after changing a property of the shape.
    void ShapeChanged();
    BulletCollider& native() const { return *_native; }
    // The world the collider stands in, if any.
    PhysicsWorld* world() const { return _world; }

private:
    friend class BulletCollider;
    friend class ContactTracker;
    friend class PhysicsWorld;

    // Describes the shape in the object's local frame; the builder applies the scale.
    virtual void DescribeShape(ShapeBuilder& builder) const = 0;
    // Whether a Rigidbody on the same object may move this shape as its body.
    virtual bool CanShapeRigidbody() const { return !_isTrigger; }

    bool _isTrigger = false;
    PhysicsWorld* _world = nullptr;  // set while the collider stands in a world
    Rigidbody* _carrier = nullptr;   // the Rigidbody whose body is this shape, if any
    std::unique_ptr<BulletCollider> _native;
    std::shared_ptr<const GroundSurface> _groundSurface;
};

}  // namespace engine
