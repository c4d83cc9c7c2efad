/*
 * Fills a type registry with the runner's component classes, each entry tying a class and its base
 * to a name. Bases that are registered here come before the classes derived from them, as with
 * RoadBase and GenericSplineRoad. Nothing is returned or kept: the registry passed in holds the
 * whole result.
 */
#include "runner/RunnerTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "runner/CameraController.h"
#include "runner/CharacterCapsule.h"
#include "runner/GenericSplineRoad.h"
#include "runner/GroundShadow.h"
#include "runner/IKController.h"
#include "runner/MainPlayerController.h"
#include "runner/MiniGameBase.h"
#include "runner/PlayerAnimatorController.h"
#include "runner/PrimitiveShape.h"
#include "runner/RoadManager.h"
#include "runner/RunnerAnimator.h"
#include "runner/RunnerFollowerInput.h"
#include "runner/RunnerFollowerSampleController.h"
#include "runner/RunnerFollower_CharacterController.h"
#include "runner/RunnerFollower_Transform.h"
#include "runner/RunnerLevel.h"
#include "runner/RunnerLevelManagerBase.h"
#include "runner/RunnerLevelObjectTransform.h"

void RegisterRunnerTypes(engine::TypeRegistry& registry) {
    using engine::Component;
    // The strings are the names content uses for these classes, so they are independent of the C++
    // names: renaming a class leaves content working as long as its string stays.
    registry.Register<RunnerLevel, Component>("RunnerLevel");
    // Its hooks are pure virtual, so no object of exactly this type can exist; the entry serves as
    // the base that RoadManager names next.
    registry.Register<RunnerLevelManagerBase, Component>("RunnerLevelManagerBase");
    registry.Register<RoadManager, RunnerLevelManagerBase>("RoadManager");
    registry.Register<RoadBase, Component>("RoadBase");
    registry.Register<GenericSplineRoad, RoadBase>("GenericSplineRoad");
    registry.Register<MiniGameBase, Component>("MiniGameBase");
    registry.Register<RunnerLevelObjectTransform, Component>("RunnerLevelObjectTransform");

    // RunnerFollowerBase, like RoadBase and PlayerControllerBase, has no include of its own here
    // and arrives through the headers of other classes. Both followers below name it as their
    // base, while the input and the sample controller are plain components.
    registry.Register<RunnerFollowerBase, Component>("RunnerFollowerBase");
    registry.Register<RunnerFollower_CharacterController, RunnerFollowerBase>("RunnerFollower_CharacterController");
    registry.Register<RunnerFollower_Transform, RunnerFollowerBase>("RunnerFollower_Transform");
    registry.Register<RunnerFollowerInput, Component>("RunnerFollowerInput");
    registry.Register<RunnerFollowerSampleController, Component>("RunnerFollowerSampleController");

    registry.Register<PlayerControllerBase, Component>("PlayerControllerBase");
    registry.Register<MainPlayerController, PlayerControllerBase>("MainPlayerController");
    registry.Register<PlayerAnimatorController, Component>("PlayerAnimatorController");
    registry.Register<IKController, Component>("IKController");
    registry.Register<CameraController, Component>("CameraController");

    registry.Register<PrimitiveShape, Component>("PrimitiveShape");
    registry.Register<CharacterCapsule, Component>("CharacterCapsule");
    registry.Register<RunnerAnimator, Component>("RunnerAnimator");
    registry.Register<GroundShadow, Component>("GroundShadow");
}
