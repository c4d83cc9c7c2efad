/*
 * Registers both component classes with engine::Component as their base, under the names by which
 * content refers to them.
 */
#include "utilities/PoolTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "utilities/PoolManager.h"
#include "utilities/PooledObj.h"

void RegisterPoolTypes(engine::TypeRegistry& registry) {
    registry.Register<PoolManager, engine::Component>("PoolManager");
    registry.Register<PooledObj, engine::Component>("PooledObj");
}
