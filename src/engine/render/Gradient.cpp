/*
 * Stores colour keys and alpha keys as two separate lists and blends each at a given time. SetKeys
 * puts both lists in order first, and Evaluate relies on that order when it walks them for the
 * neighbouring keys.
 */
#include "engine/render/Gradient.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

template <typename Key>
void Normalize(std::vector<Key>& keys) {
    // Times are made finite before sorting, as a NaN would break the ordering the sort needs.
    // Infinite times become 0 too, not 1.
    for (auto& k : keys) k.time = std::isfinite(k.time) ? std::clamp(k.time, 0.0f, 1.0f) : 0.0f;
    // Stable, so two keys at the same time keep their given order and make a hard step: the first
    // holds up to that time, the second takes over after it.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The two keys around `time` and the blend between them.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // With keys at 0.2 and 0.6, time 0.3 gives t = 0.1 / 0.4 = 0.25.
            const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * t;
        }
    }
    return get(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

// One key is enough, since Sample holds it flat on both sides.
Gradient Gradient::Constant(const Color& color) { return Gradient({{color, 0.0f}}, {{color.a, 0.0f}}); }

Gradient Gradient::Between(const Color& from, const Color& to) {
    return Gradient({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    Normalize(colorKeys);
    Normalize(alphaKeys);
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    const glm::vec3 rgb = Sample(_colorKeys, time, glm::vec3(1.0f),
                                 [](const ColorKey& k) { return glm::vec3(k.color.r, k.color.g, k.color.b); });
    const float alpha = Sample(_alphaKeys, time, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
