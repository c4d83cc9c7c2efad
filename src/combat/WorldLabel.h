#pragma once
// A world text label that templates can author: health numbers on blocks, floating money texts.
// Unless a template says otherwise, a label reads at phone size wherever it is: an em never
// looks taller than 9% of the screen's height up close, nor shorter than 1.2% far away.

#include "engine/reflect/TypeDescriptor.h"
#include "engine/render/WorldText.h"

class WorldLabel : public engine::WorldText {
public:
    WorldLabel() {
        minScreenSize = 0.012f;
        maxScreenSize = 0.09f;
    }

    static void Describe(engine::TypeDescriptor<WorldLabel>& d) {
        d.Field("text", &engine::WorldText::text);
        d.Field("fontSize", &engine::WorldText::fontSize).Range(0.01, 100);
        d.Field("color", &engine::WorldText::color);
        d.Field("outlineColor", &engine::WorldText::outlineColor);
        d.Field("outlineWidth", &engine::WorldText::outlineWidth).Range(0, 1);
        d.Field("bold", &engine::WorldText::bold);
        d.Field("richText", &engine::WorldText::richText);
        d.Field("billboard", &engine::WorldText::billboard);
        d.Field("minScreenSize", &engine::WorldText::minScreenSize).Range(0, 1);
        d.Field("maxScreenSize", &engine::WorldText::maxScreenSize).Range(0, 1);
        d.Field("fadeNearCamera", &engine::WorldText::fadeNearCamera);
    }
};
