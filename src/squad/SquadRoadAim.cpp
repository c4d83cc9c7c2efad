/*
 * Every LateUpdate, follows the chain from player to follower, level and roads, then turns this
 * object toward a road point ahead. If a link is missing or the player is inactive, the local
 * rotation is reset instead.
 */
#include "squad/SquadRoadAim.h"

#include "engine/core/GameObject.h"
#include "runner/MainPlayerController.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"

#include <cmath>

void SquadRoadAim::Describe(engine::TypeDescriptor<SquadRoadAim>& d) {
    d.Field("lookAhead", &SquadRoadAim::lookAhead).Range(0.0, 1000.0);
}

// Height is ignored, and flat.y holds the z difference: from the origin to (1, 5, 1) gives a yaw
// of 45 degrees.
glm::quat SquadRoadAim::YawToward(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec2 flat(to.x - from.x, to.z - from.z);
    if (glm::dot(flat, flat) <= 1e-8f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(std::atan2(flat.x, flat.y), glm::vec3(0.0f, 1.0f, 0.0f));
}

MainPlayerController* SquadRoadAim::Player() {
    if (!_player) _player.Reset(gameObject().GetComponentInParent<MainPlayerController>());
    return _player.get();
}

void SquadRoadAim::LateUpdate() {
    MainPlayerController* player = Player();
    RunnerFollowerBase* follower = player ? player->runnerFollower() : nullptr;
    RunnerLevel* level = follower ? follower->GetRunnerLevel() : nullptr;
    RoadManager* roads = level ? level->roadManager() : nullptr;
    // Written as a negation so that a NaN lookAhead counts as off, like zero.
    if (!roads || !player->IsActive() || !(lookAhead > 0.0f)) {
        transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    const RoadPoint ahead = roads->GetRoadPoint(follower->ActiveRoadDistance() + lookAhead, follower->ActiveRoadOffset());
    // With no road at that distance the row keeps its last rotation.
    if (!ahead.Road) return;
    // Along the guns' own lane: a row held out to one side fires parallel to the road, not
    // across the runner's line.
    const engine::Transform& body = player->transform();
    const glm::vec3 bodyRight = body.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    // Signed: 2 units to the body's right gives 2, to its left -2.
    const float aside = glm::dot(transform().position() - body.position(), bodyRight);
    transform().SetRotation(YawToward(transform().position(), ahead.Position + ahead.Right * aside));
}
