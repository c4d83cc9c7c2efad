#pragma once
// A picture standing in the world: one region of an RGBA atlas bitmap (the UI's sprite atlas,
// for instance) drawn on a quad of `size` world units, tinted by `color`. Like a world text it
// faces the camera by default; without `billboard` it lies in its object's x-y plane, seen from
// the object's −z side, and follows the object's rotation and scale. Nothing is drawn without
// an atlas.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/text/AtlasBitmap.h"

#include <glm/vec2.hpp>

namespace engine {

class WorldSprite : public Component {
public:
    const AtlasBitmap* atlas = nullptr;
    AtlasRegion region;
    glm::vec2 size{1.0f, 1.0f};
    Color color = Color::White();
    bool billboard = true;

    void SetPicture(const AtlasBitmap* pictureAtlas, const AtlasRegion& pictureRegion) {
        atlas = pictureAtlas;
        region = pictureRegion;
    }
    bool HasPicture() const { return atlas && region.width > 0 && region.height > 0; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
