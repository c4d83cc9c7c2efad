#pragma once
// The HUD's "where am I": "Level N" and a bar filling with the runner's way along the level's
// road, from the start (empty) to the end of the last piece (full). Read every frame from the
// game; empty while no level or runner exists.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <cstdint>

namespace engine {
class Image;
class Text;
}  // namespace engine

class LevelProgressWidget : public engine::Component {
public:
    // Authored; either may be absent.
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> progressFill;

    // The runner's road distance over the road's length, in [0, 1]; 0 without a road.
    static float Progress(float roadDistance, float roadLength);

    void Update() override;

    static void Describe(engine::TypeDescriptor<LevelProgressWidget>& d);

private:
    int _shownLevel = -1;
    std::uint64_t _readRevision = 0;  // the save's revision when the level was last read; none yet
};
