/*
 * Enters the gun, squad and skill classes in the type registry, each under a string equal to its
 * class name and together with a base class. RegisterSquadTypes is the one entry point and makes
 * only these calls, components first and skills second. The long include list brings in the
 * definitions of the classes named as template arguments; SkillBase arrives through the skill
 * headers.
 */
#include "squad/SquadTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "minigame/ChipCard.h"
#include "squad/GunDataCollectionManager.h"
#include "squad/GunDataVisual.h"
#include "squad/PetGunController.h"
#include "squad/SkillManager.h"
#include "squad/SkillSetPanel.h"
#include "squad/SkillSetPanelItem.h"
#include "squad/SkillSetPanelItemContent.h"
#include "squad/SquadManager.h"
#include "squad/skills/BleedBulletSkill.h"
#include "squad/skills/BulletSizeSkill.h"
#include "squad/skills/CriticalBulletSkill.h"
#include "squad/skills/DamageSkill.h"
#include "squad/skills/ExplosionSkill.h"
#include "squad/skills/FireBulletSkill.h"
#include "squad/skills/FireRateSkill.h"
#include "squad/skills/MoneyBulletSkill.h"
#include "squad/skills/MultiBulletFormationSkill.h"
#include "squad/skills/MultiMainGunSkill.h"
#include "squad/skills/MultiMuzzleAngleSkill.h"
#include "squad/skills/PiercingBulletSkill.h"
#include "squad/skills/RangeSkill.h"
#include "squad/skills/RicochetBulletSkill.h"
#include "squad/skills/SplitBulletSkill.h"

// Content refers to these strings, so when a class is renamed, either its string stays as it was
// or the content changes with it.
void RegisterSquadTypes(engine::TypeRegistry& registry) {
    using engine::Component;
    registry.Register<GunDataCollectionManager, Component>("GunDataCollectionManager");
    registry.Register<GunDataVisual, Component>("GunDataVisual");
    registry.Register<PetGunController, Component>("PetGunController");
    registry.Register<SquadManager, Component>("SquadManager");
    registry.Register<SkillManager, Component>("SkillManager");
    // The header of this one sits under minigame, but its registration belongs to this list.
    registry.Register<ChipCard, Component>("ChipCard");
    registry.Register<SkillSetPanel, Component>("SkillSetPanel");
    registry.Register<SkillSetPanelItem, Component>("SkillSetPanelItem");
    registry.Register<SkillSetPanelItemContent, Component>("SkillSetPanelItemContent");

    // These go in under SkillBase, not Component, even where the inheritance is indirect:
    // BleedBulletSkill derives from ContinuousDamageSkill and still names SkillBase here and in
    // its Describe. A new skill needs its include above and a line in this group.
    registry.Register<BulletSizeSkill, SkillBase>("BulletSizeSkill");
    registry.Register<FireBulletSkill, SkillBase>("FireBulletSkill");
    registry.Register<CriticalBulletSkill, SkillBase>("CriticalBulletSkill");
    registry.Register<RicochetBulletSkill, SkillBase>("RicochetBulletSkill");
    registry.Register<PiercingBulletSkill, SkillBase>("PiercingBulletSkill");
    registry.Register<ExplosionSkill, SkillBase>("ExplosionSkill");
    registry.Register<BleedBulletSkill, SkillBase>("BleedBulletSkill");
    registry.Register<FireRateSkill, SkillBase>("FireRateSkill");
    registry.Register<DamageSkill, SkillBase>("DamageSkill");
    registry.Register<RangeSkill, SkillBase>("RangeSkill");
    registry.Register<MultiMainGunSkill, SkillBase>("MultiMainGunSkill");
    registry.Register<MultiMuzzleAngleSkill, SkillBase>("MultiMuzzleAngleSkill");
    registry.Register<MultiBulletFormationSkill, SkillBase>("MultiBulletFormationSkill");
    registry.Register<MoneyBulletSkill, SkillBase>("MoneyBulletSkill");
    registry.Register<SplitBulletSkill, SkillBase>("SplitBulletSkill");
}
