#pragma once
// The look of one gun level, at the root of that level's visual template: the icon the gun
// offer shows for the level.

#include "engine/core/Component.h"
#include "engine/reflect/TypeDescriptor.h"

#include <string>

class GunDataVisual : public engine::Component {
public:
    // Authored: a sprite name.
    std::string visualIcon;

    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

    static void Describe(engine::TypeDescriptor<GunDataVisual>& d) { d.Field("visualIcon", &GunDataVisual::visualIcon); }

private:
    bool _isInitialized = false;
};
