#pragma once
// Turns the row of guns, about up only, toward the road `lookAhead` units ahead of the runner
// (in the row's own lane: the runner's offset, moved by as far as the row sits to its side)
// while the runner is active. Bullets fly straight; on a
// bend, fired along the body's heading they would leave the road by its outer edge within a few
// metres, while fired at a point of the road ahead they cut across the bend over the road. On a
// straight road the aim is straight ahead, as before. While the runner stands still (knock-backs,
// the mini game, the end) the row turns back to the body's heading.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class MainPlayerController;
class RoadManager;

class SquadRoadAim : public engine::Component {
public:
    // Authored: how far ahead along the road the guns aim, world units.
    float lookAhead = 10.0f;

    // The rotation about up that looks from `from` toward `to` (+z forward); none when `to` is
    // straight above or below.
    static glm::quat YawToward(const glm::vec3& from, const glm::vec3& to);

    void LateUpdate() override;

    static void Describe(engine::TypeDescriptor<SquadRoadAim>& d);

private:
    MainPlayerController* Player();

    engine::Ref<MainPlayerController> _player;
};
