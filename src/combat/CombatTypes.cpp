/*
 * Ties the class names used in content to C++ types, giving each one the parent it is registered
 * under. Parents from the obstacle family are registered ahead of the classes that name them, and
 * the pairs follow the C++ inheritance there.
 */
#include "combat/CombatTypes.h"

#include "combat/BoxVolume.h"
#include "combat/BurstEffect.h"
#include "combat/EnemyAnimator.h"
#include "combat/EnemyObstacle.h"
#include "combat/EnemyObstacleAnimHandler.h"
#include "combat/HealthBarView.h"
#include "combat/HealthDisplayHandler.h"
#include "combat/KinematicBody.h"
#include "combat/HealthSystem.h"
#include "combat/ObstacleBase.h"
#include "combat/ObstacleDynamic.h"
#include "combat/ObstacleManager.h"
#include "combat/ObstacleRotator.h"
#include "combat/ObstacleSpeedBand.h"
#include "combat/ObstacleStatic.h"
#include "combat/PhysicEventsListener.h"
#include "combat/Projectile.h"
#include "combat/ProjectileThrower.h"
#include "combat/RoadBreakableObstacle.h"
#include "combat/WorldLabel.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "runner/RunnerLevelManagerBase.h"

void RegisterCombatTypes(engine::TypeRegistry& registry) {
    using engine::Component;
    // Keep this order when adding an obstacle class: ObstacleBase first, then ObstacleStatic and
    // ObstacleDynamic, then the classes built on those two. EnemyObstacle, for example, names
    // ObstacleDynamic as its parent here and again through Base in its own Describe, so the two
    // must be changed together.
    registry.Register<ObstacleBase, Component>("ObstacleBase");
    registry.Register<ObstacleStatic, ObstacleBase>("ObstacleStatic");
    registry.Register<ObstacleDynamic, ObstacleBase>("ObstacleDynamic");
    registry.Register<EnemyObstacle, ObstacleDynamic>("EnemyObstacle");
    registry.Register<RoadBreakableObstacle, ObstacleStatic>("RoadBreakableObstacle");
    registry.Register<ObstacleSpeedBand, ObstacleBase>("ObstacleSpeedBand");
    registry.Register<ObstacleRotator, Component>("ObstacleRotator");
    registry.Register<EnemyObstacleAnimHandler, Component>("EnemyObstacleAnimHandler");
    registry.Register<ObstacleManager, RunnerLevelManagerBase>("ObstacleManager");
    registry.Register<HealthDisplayHandler, Component>("HealthDisplayHandler");
    registry.Register<HealthSystem, Component>("HealthSystem");
    registry.Register<PhysicEventsListener, Component>("PhysicEventsListener");
    registry.Register<ProjectileThrower, Component>("ProjectileThrower");
    registry.Register<Projectile, Component>("Projectile");
    registry.Register<HealthBarView, Component>("HealthBarView");

    // The engine parts obstacle and effect templates are built from.
    registry.Register<BoxVolume, Component>("BoxVolume");
    registry.Register<KinematicBody, Component>("KinematicBody");
    registry.Register<WorldLabel, Component>("WorldLabel");
    // Registered under Component although the class derives from engine::ParticleSystem, which is
    // why its Describe lists the inherited particle fields, such as duration and looping, itself.
    // EnemyAnimator does the same with the speed of engine::Animator.
    registry.Register<BurstEffect, Component>("BurstEffect");
    registry.Register<EnemyAnimator, Component>("EnemyAnimator");
}
