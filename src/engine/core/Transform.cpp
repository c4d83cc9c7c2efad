/*
 * Stores local poses in a tree and works out world poses from them on demand. Local changes end in
 * LocalChanged, which marks this transform and its descendants stale before telling its own
 * observer. The matrix and rotation getters rebuild a kept value only when its flag is set, while
 * world setters convert their argument into the parent's space and store it as a local pose.
 * Marking stops at a set _allStale, so whatever refreshes a kept value must clear that flag here
 * and up the ancestor chain.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TransformObserver.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// One counter serves all transforms, so each marking stamps a number that no transform got from an
// earlier one. Transforms start at 1 and the first stamp is 2.
std::uint64_t globalVersion = 1;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose is read before the detach because it depends on the old chain of parents.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    _parent = newParent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        if (_parent) {
            _localPosition = _parent->InverseTransformPoint(worldPos);
            _localRotation = glm::normalize(glm::inverse(_parent->rotation()) * worldRot);
            const glm::vec3 ps = _parent->lossyScale();
            // An axis on which the parent's scale is 0 gets 0 instead of a division by zero.
            // Otherwise a world scale of 6 under a parent scale of 2 is stored as 3.
            _localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
    // Needed even when the local pose was left alone, since the same local pose means another
    // world pose under a new parent.
    LocalChanged();
    // LocalChanged told this transform's own observer; the new place may be observed above.
    if (!_observer) NotifyNearestObserver();
    _gameObject.OnParentChanged();
}

void Transform::NotifyNearestObserver() const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t->_observer) {
            t->_observer->OnTransformChanged();
            return;
        }
    }
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    // Called before the erase, so an observer that reads the children during the call still finds
    // this one among them.
    _parent->NotifyNearestObserver();
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The size is taken after the removal, so index is the final place: with children A, B, C,
    // moving A to 2 gives B, C, A. Nothing is marked stale, because poses do not depend on sibling
    // order.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    _parent->NotifyNearestObserver();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

// An empty path returns this transform. At each step the first child with the name is taken and
// there is no going back: if two children are called "Body" and only the second holds "Gun",
// "Body/Gun" gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children) {
            if (child->_gameObject.name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself here, since the walk starts at this.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    LocalChanged();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // Kept at unit length so that the products and matrices built from it turn without scaling.
    _localRotation = glm::normalize(q);
    LocalChanged();
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(_localRotation); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    LocalChanged();
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    _localPosition = p;
    _localRotation = glm::normalize(q);
    LocalChanged();
}

glm::vec3 Transform::position() const {
    // A root's local position is its world position, so no matrix has to be built.
    if (!_parent) return _localPosition;
    return glm::vec3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    if (_rotationDirty) {
        // Each ancestor's turn from the nearest up, as always: a product kept from the parent
        // would group the same turns differently and round differently.
        glm::quat q = _localRotation;
        for (const Transform* t = _parent; t; t = t->_parent) q = t->_localRotation * q;
        _worldRotation = q;
        _rotationDirty = false;
        // A kept value is fresh again, so _allStale has to go. Were it left set, the next
        // MarkDirty would return early and this rotation would stay outdated.
        Unsettle();
    }
    return _worldRotation;
}

void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

// Both parts are stored before the single LocalChanged, so the tree is marked once and the
// observer never sees half of the new pose.
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    if (_parent) {
        _localPosition = _parent->InverseTransformPoint(p);
        _localRotation = glm::normalize(glm::inverse(_parent->rotation()) * q);
    } else {
        _localPosition = p;
        _localRotation = glm::normalize(q);
    }
    LocalChanged();
}

// Multiplies scales axis by axis and ignores the turns between them, so it is inexact for a turned
// child of an unevenly scaled parent. Under a parent scale of (2, 1, 1), a child of scale 1 turned
// 90 degrees about z still gives (2, 1, 1), though its own y axis is the stretched one.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = _localScale;
    for (const Transform* t = _parent; t; t = t->_parent) s *= t->_localScale;
    return s;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction to normalize, so the rotation is
    // left as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
    // The new turn stands on the right, so it happens about the transform's own axes; on the left
    // it would turn about the parent's.
    SetLocalRotation(_localRotation * EulerToQuat(localEulerDegrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformVector(const glm::vec3& local) const {
    // A w of 0 leaves out the translation, while rotation and scale, ancestors' included, still
    // apply.
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 0.0f));
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (_worldDirty) {
        if (_localDirty) {
            // Applied from right to left: with scale 2, a 90 degree turn about z and position (5,
            // 0, 0), the point (1, 0, 0) goes to (2, 0, 0), then (0, 2, 0), then (5, 2, 0).
            _local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                     glm::scale(glm::mat4(1.0f), _localScale);
            _localDirty = false;
        }
        // The parent's matrix is made first, and unsettles the line above.
        _world = _parent ? _parent->localToWorldMatrix() * _local : _local;
        _worldDirty = false;
        _allStale = false;
    }
    return _world;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    if (_inverseDirty) {
        // No Unsettle is needed here: a set _allStale implies _worldDirty, so this call rebuilds
        // the matrix and clears the flag itself.
        _worldInverse = glm::inverse(localToWorldMatrix());
        _inverseDirty = false;
    }
    return _worldInverse;
}

void Transform::Unsettle() const {
    for (const Transform* t = this; t && t->_allStale; t = t->_parent) t->_allStale = false;
}

void Transform::MarkDirty() {
    // Several moves with no read in between stamp one new version. A call to version() clears the
    // flag, so the next move stamps again.
    if (_allStale) return;
    _worldDirty = true;
    _inverseDirty = true;
    _rotationDirty = true;
    _version = ++globalVersion;
    for (Transform* child : _children) child->MarkDirty();
    _allStale = true;
}

void Transform::LocalChanged() {
    _localDirty = true;
    MarkDirty();
    // Told after the marking, so a pose read inside the callback is already the new one.
    if (_observer) _observer->OnTransformChanged();
}

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& qIn) {
    // Inverse of EulerToQuat (Y * X * Z), results in [0, 360).
    const glm::quat q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[2][1] (column 2, row 1) = -sin(x)
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    // Within about 0.8 degrees of straight up or down, the y and z turns share an axis and cannot
    // be told apart. The other branch gives the whole turn to y: (90, 30, 10) comes back as about
    // (90, 20, 0).
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // Rounding noise just below zero would read as almost a full turn: -0.0001 wraps to
        // 359.9999 and is returned as 0.
        if (deg >= 359.9995f) deg = 0.0f;
        return deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::quat Transform::LookRotation(const glm::vec3& forwardIn, const glm::vec3& upIn) {
    // The forward vector must not be zero, because normalizing divides by its length; LookAt
    // checks this before calling.
    glm::vec3 f = glm::normalize(forwardIn);
    glm::vec3 r = glm::cross(upIn, f);
    if (glm::dot(r, r) < 1e-10f) {
        // Looking straight along the up axis: pick any perpendicular right.
        r = glm::cross(glm::abs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: local x, y, z in world space
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
