/*
 * Registers four manager components with engine::Component as their base. The strings are the
 * names content uses, so changing one breaks the content that still has the old name.
 */
#include "utilities/UtilitiesTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "utilities/AudioManager.h"
#include "utilities/ColorPaletteManager.h"
#include "utilities/FeelingsManager.h"
#include "utilities/HapticManager.h"

void RegisterUtilitiesTypes(engine::TypeRegistry& registry) {
    registry.Register<AudioManager, engine::Component>("AudioManager");
    registry.Register<HapticManager, engine::Component>("HapticManager");
    registry.Register<FeelingsManager, engine::Component>("FeelingsManager");
    registry.Register<ColorPaletteManager, engine::Component>("ColorPaletteManager");
}
