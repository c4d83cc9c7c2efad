/*
 * Turns a tween's eased progress into writes on a Transform property or through a getter/setter
 * pair. The factories only record what to animate and the requested end; Capture later reads the
 * live value and fixes start and end, and Apply interpolates or vibrates from those, so Capture
 * has to run before Apply or Distance. Floats, vectors and colours travel as a glm::vec4, while
 * Slerp and vibrating Transform rotations take a separate quaternion path.
 */
#include "engine/tween/TweenValue.h"

#include "engine/core/Transform.h"
#include "engine/tween/Vibration.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {
// Values are widened to a vec4 with zeros in the spare components, so one start, end and lerp
// serve every type and the spares add nothing to a length.
glm::vec4 ToVec4(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
glm::vec4 ToVec4(const glm::vec2& v) { return {v, 0.0f, 0.0f}; }
glm::vec4 ToVec4(const glm::vec3& v) { return {v, 0.0f}; }
glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

template <typename T>
T FromVec4(const glm::vec4& v);
template <>
float FromVec4<float>(const glm::vec4& v) { return v.x; }
template <>
glm::vec2 FromVec4<glm::vec2>(const glm::vec4& v) { return {v.x, v.y}; }
template <>
glm::vec3 FromVec4<glm::vec3>(const glm::vec4& v) { return {v.x, v.y, v.z}; }
template <>
Color FromVec4<Color>(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
}  // namespace

TweenValue TweenValue::ForTransform(Transform& transform, Property property, Motion motion) {
    TweenValue value;
    value._property = property;
    value._motion = motion;
    value._object.Reset(&transform.gameObject());
    // Kept only as an address to compare; reads and writes reach the Transform through _object,
    // which can tell when the object is gone.
    value._target = &transform;
    return value;
}

TweenValue TweenValue::Transformed(Transform& transform, Property property, const glm::vec3& end, int channel) {
    TweenValue value = ForTransform(transform, property, Motion::Lerp);
    value._input = glm::vec4(end, 0.0f);
    // A Transform property has only x, y and z, so channel 1 is kept while 3 or -2 becomes -1,
    // meaning all components.
    value._channel = static_cast<std::int8_t>(channel >= 0 && channel < 3 ? channel : -1);
    return value;
}

TweenValue TweenValue::Turned(Transform& transform, Property property, const glm::quat& end) {
    TweenValue value = ForTransform(transform, property, Motion::Slerp);
    value._inputRotation = glm::normalize(end);
    return value;
}

TweenValue TweenValue::Vibrated(Transform& transform, Property property, Motion motion, const glm::vec3& amount,
                                int segments, float spread, bool fadeOut, std::uint32_t seed) {
    TweenValue value = ForTransform(transform, property, motion);
    value._input = glm::vec4(amount, 0.0f);
    value._segments = segments;
    value._spread = spread;
    value._fadeOut = fadeOut;
    value._seed = seed;
    return value;
}

template <typename T>
TweenValue TweenValue::Custom(Accessor<T> accessor, const T& end, int channel) {
    TweenValue value;
    value._property = Property::Custom;
    value._custom = std::move(accessor);
    value._input = ToVec4(end);
    value._channel = static_cast<std::int8_t>(channel >= 0 && channel < 4 ? channel : -1);
    return value;
}

// The template's body is visible only in this file, so other files can link against just these
// four types. Another one would also need a ToVec4 overload, a FromVec4 specialization and an
// alternative in CustomAccess.
template TweenValue TweenValue::Custom<float>(Accessor<float>, const float&, int);
template TweenValue TweenValue::Custom<glm::vec2>(Accessor<glm::vec2>, const glm::vec2&, int);
template TweenValue TweenValue::Custom<glm::vec3>(Accessor<glm::vec3>, const glm::vec3&, int);
template TweenValue TweenValue::Custom<Color>(Accessor<Color>, const Color&, int);

TweenValue TweenValue::VibratedCustom(Accessor<glm::vec3> accessor, Motion motion, const glm::vec3& amount,
                                      int segments, float spread, bool fadeOut, std::uint32_t seed) {
    TweenValue value = Custom(std::move(accessor), glm::vec3(0.0f));
    value._motion = motion;
    value._input = glm::vec4(amount, 0.0f);
    value._segments = segments;
    value._spread = spread;
    value._fadeOut = fadeOut;
    value._seed = seed;
    return value;
}

void TweenValue::Capture(bool relative, bool from) {
    if (_property == Property::None) return;
    // Vibrations return to where they began, so only the start is stored; relative and from have
    // no effect on them.
    if (IsVibration()) {
        if (IsRotation()) {
            _startRotation = ReadRotation();
        } else {
            _start = Read();
        }
        return;
    }
    if (_motion == Motion::Slerp) {
        const glm::quat current = ReadRotation();
        // Multiplying on the right applies the input in the current local axes: a relative 90
        // degrees about y turns round the object's own y axis.
        _endRotation = relative ? glm::normalize(current * _inputRotation) : _inputRotation;
        _startRotation = current;
        if (from) {
            std::swap(_startRotation, _endRotation);
            WriteRotation(_startRotation);
        }
        return;
    }
    const glm::vec4 current = Read();
    // With current 4 and input 10, the end is 14 when relative and 10 otherwise. With from, the
    // value then jumps to that end and travels back to 4.
    _end = relative ? current + _input : _input;
    if (_channel >= 0) {
        // Only the owned component moves; the others keep whatever they are when written.
        const float owned = _end[_channel];
        _end = current;
        _end[_channel] = owned;
    }
    _start = current;
    if (from) {
        std::swap(_start, _end);
        Write(_start);
    }
}

void TweenValue::Apply(float t, int lap) {
    if (_property == Property::None) return;
    switch (_motion) {
        case Motion::Lerp:
            // Finished laps add to the progress: from 2 to 5 at t 0.5 with lap 2 gives 2 + 3 * 2.5
            // = 9.5. t isn't clamped, so an ease that overshoots carries past the end.
            Write(_start + (_end - _start) * (t + static_cast<float>(lap)));
            return;
        case Motion::Slerp:
            WriteRotation(glm::slerp(_startRotation, _endRotation, t));
            return;
        case Motion::Punch:
        case Motion::Shake: {
            const glm::vec3 amount(_input);
            const glm::vec3 offset = _motion == Motion::Punch
                                         ? Vibration::Punch(amount, t, _segments, _spread)
                                         : Vibration::Shake(amount, t, _segments, _spread, _fadeOut, _seed);
            if (IsRotation()) {
                // The offset turns about the start rotation's own axes. Building on the captured
                // start, not the current rotation, keeps offsets from piling up frame after frame.
                WriteRotation(_startRotation * Transform::EulerToQuat(offset));
            } else {
                Write(_start + glm::vec4(offset, 0.0f));
            }
            return;
        }
    }
}

float TweenValue::Distance() const {
    switch (_motion) {
        case Motion::Lerp:
            return _channel >= 0 ? std::abs(_end[_channel] - _start[_channel]) : glm::length(_end - _start);
        case Motion::Slerp: {
            // q and -q are the same rotation, so the sign is dropped to measure the short way. A
            // dot of 0.7071 gives an acos of 45 degrees, doubled to 90. The fmin keeps a dot
            // rounded above 1 from turning acos into NaN.
            const float dot = std::abs(glm::dot(_startRotation, _endRotation));
            return glm::degrees(2.0f * std::acos(std::fmin(1.0f, dot)));
        }
        case Motion::Punch:
        case Motion::Shake: return 0.0f;
    }
    return 0.0f;
}

glm::vec4 TweenValue::Read() const {
    if (_property == Property::Custom) {
        return std::visit(
            [](const auto& access) -> glm::vec4 {
                if constexpr (std::is_same_v<std::decay_t<decltype(access)>, std::monostate>) {
                    return glm::vec4(0.0f);
                } else {
                    return access.get ? ToVec4(access.get()) : glm::vec4(0.0f);
                }
            },
            _custom);
    }
    // With the target gone there is nothing to read, so the last captured start stands in for it.
    if (!TargetAlive()) return _start;
    const Transform& t = _object->transform();
    switch (_property) {
        case Property::Position: return glm::vec4(t.position(), 0.0f);
        case Property::LocalPosition: return glm::vec4(t.localPosition(), 0.0f);
        case Property::LocalScale: return glm::vec4(t.localScale(), 0.0f);
        case Property::Rotation: return glm::vec4(t.eulerAngles(), 0.0f);
        case Property::LocalRotation: return glm::vec4(t.localEulerAngles(), 0.0f);
        case Property::None:
        case Property::Custom: break;
    }
    return glm::vec4(0.0f);
}

void TweenValue::Write(glm::vec4 value) {
    // Reading the live value first leaves the unowned components as other code last set them, so
    // tweens on x and y of one position can run together. A custom tween with a channel therefore
    // calls its getter on every write.
    if (_channel >= 0) {
        glm::vec4 current = Read();
        current[_channel] = value[_channel];
        value = current;
    }
    if (_property == Property::Custom) {
        std::visit(
            [&](auto& access) {
                using Access = std::decay_t<decltype(access)>;
                if constexpr (!std::is_same_v<Access, std::monostate>) {
                    using T = decltype(access.get());
                    if (access.set) access.set(FromVec4<T>(value));
                }
            },
            _custom);
        return;
    }
    // An object still being destroyed counts as gone too, so a late Apply becomes a no-op.
    GameObject* object = _object.get();
    if (!object || object->IsDestroying()) return;
    Transform& t = object->transform();
    const glm::vec3 v(value);
    switch (_property) {
        case Property::Position: t.SetPosition(v); return;
        case Property::LocalPosition: t.SetLocalPosition(v); return;
        case Property::LocalScale: t.SetLocalScale(v); return;
        case Property::Rotation: t.SetEulerAngles(v); return;
        case Property::LocalRotation: t.SetLocalEulerAngles(v); return;
        case Property::None:
        case Property::Custom: return;
    }
}

glm::quat TweenValue::ReadRotation() const {
    if (!TargetAlive()) return _startRotation;
    const Transform& t = _object->transform();
    return _property == Property::Rotation ? t.rotation() : t.localRotation();
}

void TweenValue::WriteRotation(const glm::quat& rotation) {
    GameObject* object = _object.get();
    if (!object || object->IsDestroying()) return;
    Transform& t = object->transform();
    if (_property == Property::Rotation) {
        t.SetRotation(rotation);
    } else {
        t.SetLocalRotation(rotation);
    }
}

}  // namespace engine
