#pragma once
// Places an authored level object (a gate, an obstacle, a chip, a marker) by road coordinates:
// a road distance from the start of the level's road and an offset across it (−1 the left
// edge, 0 the centre line, +1 the right edge). Its owners call UpdateTransform() whenever they
// place or move it; the level places every one of them once its roads are built.

#include "engine/core/Component.h"
#include "engine/reflect/TypeDescriptor.h"

class RunnerLevel;

class RunnerLevelObjectTransform : public engine::Component {
public:
    float roadDistance = 0.0f;
    float roadOffset = 0.0f;
    // World size of the object across and along the road.
    float objectWidth = 1.0f;
    float objectLength = 1.0f;

    // The nearest level among the object's ancestors (the object itself included), or null.
    RunnerLevel* ParentRunnerLevel() const;

    // Moves the object onto the road point at its coordinates, turned along the road. The
    // stored offset is limited to [−1, 1]; the object is placed further in where needed so
    // that its whole width stays on the road. Outside a level with roads nothing moves.
    void UpdateTransform();

    bool IsGivenDistanceAhead(float distance) const { return roadDistance < distance; }
    bool IsGivenDistanceBehind(float distance) const { return distance < roadDistance; }

    static void Describe(engine::TypeDescriptor<RunnerLevelObjectTransform>& d);
};
