#pragma once
// The follower that simply moves its object's position: for things that need no collisions
// (and for trying a road out without physics).

#include "engine/reflect/TypeDescriptor.h"
#include "runner/RunnerFollowerBase.h"

class RunnerFollower_Transform : public RunnerFollowerBase {
public:
    static void Describe(engine::TypeDescriptor<RunnerFollower_Transform>& d) { d.Base<RunnerFollowerBase>(); }

protected:
    void OnInitialize() override {}
    void OnTeleportToPosition(const glm::vec3& position, const glm::quat& rotation) override {
        transform().SetPositionAndRotation(position, rotation);
    }
    void PostMovementUpdate() override;
};
