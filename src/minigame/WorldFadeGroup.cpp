/*
 * Multiplies the alpha of the meshes and texts below the object by one group value. The first
 * SetAlpha records each part's authored alpha, and later calls scale from that record, so repeated
 * fades do not compound. Parts added after that first call are not faded.
 */
#include "minigame/WorldFadeGroup.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"

#include <algorithm>

void WorldFadeGroup::CollectParts() {
    if (_collected) return;
    _collected = true;
    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // A renderer without a material at this moment is left out for good, as collection runs
        // once.
        if (!renderer->material) continue;
        renderer->material = renderer->material->Clone();
        _renderers.emplace_back(renderer, renderer->material->color.a);
    }
    for (engine::WorldText* text : gameObject().GetComponentsInChildren<engine::WorldText>(true)) {
        _texts.emplace_back(text, text->color.a);
    }
}

void WorldFadeGroup::SetAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
    CollectParts();
    for (auto& [ref, authored] : _renderers) {
        engine::MeshRenderer* renderer = ref.get();
        if (!renderer || !renderer->material) continue;
        renderer->material->color.a = authored * _alpha;
        // A part authored at 0.8 shows 0.4 at group alpha 0.5, and stays blended even at group
        // alpha 1.
        renderer->material->transparent = renderer->material->color.a < 1.0f;
    }
    for (auto& [ref, authored] : _texts) {
        if (engine::WorldText* text = ref.get()) {
            text->color.a = authored * _alpha;
            text->outlineColor.a = _alpha;
        }
    }
}
