/*
 * Picks the loaded configuration, or a lazily built default when none exists.
 */
#include "combat/CombatConfigs.h"

const GameConfigs& CombatConfigs::Get() {
    static const GameConfigs defaults;
    const GameConfigs* loaded = GameConfigs::Instance();
    return loaded ? *loaded : defaults;
}
