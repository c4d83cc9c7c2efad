#pragma once
// A modifier that lasts until it is killed or its value drops every modifier.

#include "combat/ModifierBase.h"

namespace VantorGames::Utilities::ModifierValue {

class StandardModifier final : public ModifierBase {
public:
    using ModifierBase::ModifierBase;
};

}  // namespace VantorGames::Utilities::ModifierValue
