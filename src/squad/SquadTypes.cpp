#include "squad/SquadTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "squad/GunDataCollectionManager.h"
#include "squad/SkillManager.h"

void RegisterSquadTypes(engine::TypeRegistry& registry) {
    registry.Register<SkillManager, engine::Component>("SkillManager");
    registry.Register<GunDataCollectionManager, engine::Component>("GunDataCollectionManager");
}
