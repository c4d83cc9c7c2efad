#pragma once
// Position, rotation and scale of a game object relative to its parent, and the tree of
// parents and ordered children. Axes follow the usual game convention: +x right, +y up,
// +z forward (left-handed); Euler angles are degrees applied in the order Z, X, Y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class TransformObserver;

class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _gameObject; }

    // Hierarchy. With worldPositionStays the world pose is kept across the re-parenting.
    Transform* parent() const { return _parent; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(std::size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* root();
    // Finds a descendant by a '/'-separated path of names ("Body/Gun").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Local pose.
    const glm::vec3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s);
    void SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    // World pose.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    // Turns so that forward points at the target, keeping `worldUp` as close to up as possible.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }
    void Rotate(const glm::vec3& localEulerDegrees);

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    // Directions ignore scale; vectors are scaled.
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(rotation()) * world; }
    glm::vec3 TransformVector(const glm::vec3& local) const;

    const glm::mat4& localToWorldMatrix() const;
    const glm::mat4& worldToLocalMatrix() const;

    // Bumped on every change of this transform or an ancestor; lets caches (physics bodies,
    // renderers) notice moves cheaply.
    std::uint64_t version() const {
        if (_allStale) Unsettle();
        return _version;
    }

    // The one observer of this transform (null: none). A re-parenting, a sibling move or a
    // detach tells the nearest observed transform at or above the place it happens, so an
    // observed tree hears of changes made through objects that are not observed themselves.
    TransformObserver* observer() const { return _observer; }
    void SetObserver(TransformObserver* observer) { _observer = observer; }

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

private:
    friend class GameObject;
    friend class Scene;
    // The world pose is stale: this transform or an ancestor moved.
    void MarkDirty();
    // This transform's own pose changed; its local matrix too.
    void LocalChanged();
    // Something of this transform was read or kept: it and its ancestors are not all stale any
    // more. Stops at the first that was not: all above that one are not either.
    void Unsettle() const;
    void DetachFromParent();
    // Tells the observer of this transform or, failing one, of its nearest observed ancestor.
    void NotifyNearestObserver() const;

    GameObject& _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    // Kept apart from the world matrix: a child of something that moved keeps its own pose, so
    // only the product with the parent's matrix is made again.
    mutable glm::mat4 _local{1.0f};
    mutable glm::mat4 _world{1.0f};
    // The world rotation and the world matrix's inverse, kept like the matrix until something
    // moves: many asks a frame, on objects that mostly stand still, go for them.
    mutable glm::mat4 _worldInverse{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool _localDirty = true;
    mutable bool _worldDirty = true;
    mutable bool _inverseDirty = true;
    mutable bool _rotationDirty = true;
    // This transform and all below it are stale in every kept value, and nobody has read their
    // versions since they last moved on: a move above, or another of its own, changes nothing
    // anyone could tell, so marking stops here. An object moved several times a frame (steered,
    // swept, turned, posed) no longer walks its whole tree each time.
    mutable bool _allStale = false;
    std::uint64_t _version = 1;
    TransformObserver* _observer = nullptr;
};

}  // namespace engine
