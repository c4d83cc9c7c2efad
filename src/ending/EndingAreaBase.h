#pragma once
// The last road piece of a level: a straight stretch between two marker points on which the
// character finishes its run, and the ending show played before the finish panel. Followers move
// along it through the ordinary road-point queries; it has no exit (nothing follows it).
//
// The area draws a road slab from its start marker to a little past its finish, with a carpet
// on it in the accent colour whose shape each kind of area gives, and a floor for the runner to
// stand on.

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "runner/RoadBase.h"

#include <glm/glm.hpp>

#include <functional>

namespace engine {
class GameObject;
class SplinePath;
}  // namespace engine

class EndingAreaBase : public RoadBase {
public:
    // Authored.
    engine::Ref<engine::GameObject> movementStartPoint;
    engine::Ref<engine::GameObject> movementFinishPoint;
    float roadWidth = 6.0f;
    engine::Color surfaceColor{0.91f, 0.92f, 0.95f, 1.0f};
    engine::Color edgeColor{0.36f, 0.39f, 0.48f, 1.0f};
    engine::Color carpetColor{1.0f, 0.80f, 0.18f, 1.0f};
    // The slab goes on this far past the finish, so the road does not stop dead at it.
    float runOutLength = 8.0f;

    // Start to finish, in the world.
    float TotalDistance() const;
    // The unit direction from start to finish; zero when they are 1e-5 or less apart.
    glm::vec3 RoadDirection() const;
    // World up × RoadDirection: +x for a direction along +z.
    glm::vec3 RoadRight() const;

    bool IsEndingAnimationActive() const { return _isEndingAnimationActive; }
    // Runs the show, then `onFinish`.
    void StartEndingAnimation(std::function<void()> onFinish) override;
    // The action handed to StartEndingAnimation runs before OnEndingAnimationFinished is told.
    void EndingAnimationFinished();

    engine::Event<> OnEndingAnimationFinished;

    RoadRole Role() const override { return RoadRole::Ending; }
    void OnInitialize() override;
    void OnRunnerLevelCreate() override;
    void OnRoadRebuild() override {}
    RoadPoint GetEntryPoint() const override;
    // The empty road point: an ending area has no exit.
    RoadPoint GetExitPoint() const override { return RoadPoint(); }
    RoadPoint GetPoint(float distance, float offset) const override;
    RoadPoint GetClosestPoint(const glm::vec3& /*position*/) const override { return GetEntryPoint(); }
    float GetLength(float offset) const override;

    static void Describe(engine::TypeDescriptor<EndingAreaBase>& d);

protected:
    virtual void OnEndingAnimationStarted() = 0;
    // The carpet's width at `t` (0 at the start, 1 at the finish) as a share of roadWidth.
    virtual float CarpetWidthAt(float t) const = 0;

    glm::vec3 StartPosition() const;
    glm::vec3 FinishPosition() const;
    void OnDestroy() override;

private:
    void BuildVisuals();
    engine::GameObject& Child(engine::Ref<engine::GameObject>& object, const char* name);

    mutable float _totalDistance = 0.0f;
    mutable glm::vec3 _roadDirection{0.0f};
    bool _isEndingAnimationActive = false;
    std::function<void()> _endingAnimationFinishCallback;
    engine::Ref<engine::GameObject> _surface;
    engine::Ref<engine::GameObject> _edges;
    engine::Ref<engine::GameObject> _carpet;
};
