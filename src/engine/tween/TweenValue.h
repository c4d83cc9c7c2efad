#pragma once
// What one tween animates: the property it reads and writes (a channel of a Transform, or a
// getter/setter pair for anything else: material colour, canvas-group alpha, anchored
// position...), the start and end values, and the settings of punches and shakes.
//
// The start value is read when the tween starts playing, not when it is made, so a tween that
// waits in a sequence or behind a delay continues from wherever the value is by then.

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <variant>

namespace engine {

class Transform;

class TweenValue {
public:
    enum class Property : std::uint8_t { None, Custom, Position, LocalPosition, Rotation, LocalRotation, LocalScale };
    // Lerp moves every owned component in a straight line (rotations as Euler degrees, so they
    // may turn past 360); Slerp turns rotations the short way; Punch and Shake vibrate around
    // the start value and come back to it.
    enum class Motion : std::uint8_t { Lerp, Slerp, Punch, Shake };

    template <typename T>
    struct Accessor {
        std::function<T()> get;
        std::function<void(T)> set;
    };

    // Nothing to animate: delayed calls and the like.
    TweenValue() = default;
    // A Lerp of a Transform property to `end` (xyz; Euler degrees for rotations). With a
    // channel (0..2) only that component is animated and the others are left to other code.
    static TweenValue Transformed(Transform& transform, Property property, const glm::vec3& end, int channel = -1);
    // A Slerp of the rotation to `end`.
    static TweenValue Turned(Transform& transform, Property property, const glm::quat& end);
    // A punch or shake of a Transform property; rotations vibrate in Euler degrees about the
    // start rotation. `segments` comes from Vibration::SegmentCount; `spread` is the punch's
    // elasticity or the shake's randomness.
    static TweenValue Vibrated(Transform& transform, Property property, Motion motion, const glm::vec3& amount,
                               int segments, float spread, bool fadeOut, std::uint32_t seed);
    // A Lerp through a getter/setter pair. For a colour, channel 3 animates the alpha only.
    template <typename T>
    static TweenValue Custom(Accessor<T> accessor, const T& end, int channel = -1);
    // A punch or shake through a getter/setter pair.
    static TweenValue VibratedCustom(Accessor<glm::vec3> accessor, Motion motion, const glm::vec3& amount,
                                     int segments, float spread, bool fadeOut, std::uint32_t seed);

    // Reads the start value and settles the end value: relative adds the end value to the
    // start; from swaps them and jumps to the new start at once.
    void Capture(bool relative, bool from);
    // Writes the value at eased progress t. `lap` is the number of finished loops of an
    // incremental loop, each of which moves the whole way once more.
    void Apply(float t, int lap);
    // The length of the way from start to end (degrees for rotations): what speed-based tweens
    // divide by their speed. Only meaningful after Capture.
    float Distance() const;

    bool IsVibration() const { return _motion == Motion::Punch || _motion == Motion::Shake; }
    bool SupportsIncremental() const { return _motion == Motion::Lerp; }
    // The Transform animated, as an identity for killing "the tweens on this transform".
    const void* Target() const { return _target; }
    // True when the animated Transform's object is destroyed or being destroyed.
    bool TargetLost() const { return _property != Property::None && _property != Property::Custom && !TargetAlive(); }

private:
    using CustomAccess = std::variant<std::monostate, Accessor<float>, Accessor<glm::vec2>, Accessor<glm::vec3>,
                                      Accessor<Color>>;

    bool TargetAlive() const { return _object.alive() && !_object->IsDestroying(); }
    bool IsRotation() const { return _property == Property::Rotation || _property == Property::LocalRotation; }
    glm::vec4 Read() const;
    void Write(glm::vec4 value);
    glm::quat ReadRotation() const;
    void WriteRotation(const glm::quat& rotation);
    static TweenValue ForTransform(Transform& transform, Property property, Motion motion);

    // What Apply reads every frame first; the rest after.
    Property _property = Property::None;
    Motion _motion = Motion::Lerp;
    std::int8_t _channel = -1;
    bool _fadeOut = false;
    int _segments = 2;
    float _spread = 0.0f;
    std::uint32_t _seed = 0;
    Ref<GameObject> _object;
    glm::vec4 _start{0.0f};
    glm::vec4 _end{0.0f};
    glm::quat _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _endRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 _input{0.0f};
    CustomAccess _custom;
    const void* _target = nullptr;
    glm::quat _inputRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
