#pragma once
// Fades a piece of the world as one, as a canvas group fades a screen panel: every mesh and
// world text below this object shows at `Alpha` times its authored alpha. The renderers get
// their own materials the first time, so a fading chip never fades its neighbours that share
// the authored look; they blend only while not fully opaque.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <utility>
#include <vector>

namespace engine {
class MeshRenderer;
class WorldText;
}  // namespace engine

class WorldFadeGroup : public engine::Component {
public:
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    float Alpha() const { return _alpha; }

private:
    // Taken on first use: the renderers below take their shared materials when they wake,
    // which may come after this object does.
    void CollectParts();

    std::vector<std::pair<engine::Ref<engine::MeshRenderer>, float>> _renderers;
    std::vector<std::pair<engine::Ref<engine::WorldText>, float>> _texts;
    float _alpha = 1.0f;
    bool _collected = false;
};
