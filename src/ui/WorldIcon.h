#pragma once
// A picture of the UI's sprite atlas standing in the world, named as content names sprites
// ("coin", "question"): the skill icons on chips and cards. A name the atlas does not know is
// logged once per change and shows nothing.

#include "engine/reflect/TypeDescriptor.h"
#include "engine/render/WorldSprite.h"

#include <string>

class WorldIcon : public engine::WorldSprite {
public:
    // Shows the named sprite; an empty name shows nothing, silently.
    void SetSpriteName(const std::string& name);
    const std::string& SpriteName() const { return _spriteName; }

    void Awake() override { SetSpriteName(_spriteName); }

    static void Describe(engine::TypeDescriptor<WorldIcon>& d);

private:
    std::string _spriteName;
};
