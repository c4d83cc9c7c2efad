#pragma once
// Spins a part of an obstacle for ever about one of its local axes at rotationSpeed degrees per
// second. Every static and dynamic obstacle has one; a rotator with nothing to spin is how an
// obstacle stands still.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumDescriptor.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

class ObstacleRotator : public engine::Component {
public:
    enum class Axis { X, Y, Z };

    // Authored.
    engine::Ref<engine::GameObject> rotatingObject;
    Axis rotationAxis = Axis::Y;
    float rotationSpeed = 90.0f;

    // Nothing without a rotating object.
    void StartRotation();
    // Pauses a running spin.
    void StopRotation();

    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<ObstacleRotator>& d);
    friend void DescribeEnum(engine::EnumDescriptor<Axis>& d) {
        d.Value("X", Axis::X).Value("Y", Axis::Y).Value("Z", Axis::Z);
    }

private:
    glm::vec3 AxisVector() const;

    engine::Tween _rotationTweener;
};
