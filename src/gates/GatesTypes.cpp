/*
 * Ties the strings that content uses to the C++ classes of the gates, so that a component or a
 * gate type can be made from its name. Each entry pairs a class with the base it is offered under.
 * The quoted string is the key, so changing one cuts off content written with the old name.
 */
#include "gates/GatesTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "gates/GenericMathGateType.h"
#include "gates/MathGate.h"
#include "gates/MathGateFillBar.h"
#include "gates/MathGateLayerObject.h"
#include "gates/MathGateLayerObjectContainer.h"
#include "gates/MathGateManager.h"
#include "gates/MathGatePassNotice.h"
#include "gates/MathGateSub.h"
#include "gates/MathGateSubLayered.h"
#include "gates/MathGateSubLayoutController.h"
#include "gates/PowerMathGateType.h"
#include "gates/RangeMathGateType.h"
#include "gates/RateMathGateType.h"
#include "gates/ShuffleGateType.h"

void RegisterGatesTypes(engine::TypeRegistry& registry) {
    using engine::Component;
    registry.Register<MathGateManager, RunnerLevelManagerBase>("MathGateManager");
    registry.Register<MathGate, Component>("MathGate");
    registry.Register<MathGateSub, Component>("MathGateSub");
    registry.Register<MathGateSubLayered, MathGateSub>("MathGateSubLayered");
    registry.Register<MathGateLayerObjectContainer, Component>("MathGateLayerObjectContainer");
    registry.Register<MathGateLayerObject, Component>("MathGateLayerObject");
    registry.Register<MathGateSubLayoutController, Component>("MathGateSubLayoutController");
    registry.Register<MathGateFillBar, Component>("MathGateFillBar");
    registry.Register<MathGatePassNotice, Component>("MathGatePassNotice");

    // These share the base MathGateTypeBase, the same one that the GateType field of MathGateData
    // selects from, so a new gate type needs an entry of this form before a panel's data can name
    // it.
    registry.Register<GenericMathGateType, MathGateTypeBase, MathGateSub*>("GenericMathGateType");
    registry.Register<PowerMathGateType, MathGateTypeBase, MathGateSub*>("PowerMathGateType");
    registry.Register<RateMathGateType, MathGateTypeBase, MathGateSub*>("RateMathGateType");
    registry.Register<RangeMathGateType, MathGateTypeBase, MathGateSub*>("RangeMathGateType");
    registry.Register<ShuffleGateType, MathGateTypeBase, MathGateSub*>("ShuffleGateType");
}
