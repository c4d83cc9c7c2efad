/*
 * Lays out a label's glyphs on demand, works out the factor that holds its size on screen within
 * bounds, and lists the label with its scene's registry while enabled. Layout() compares the
 * public fields with copies saved at the last build, so they may be changed freely between calls.
 */
#include "engine/render/WorldText.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

const TextLayoutResult& WorldText::Layout() {
    const Color opaque = color.WithAlpha(1.0f);
    const bool same = _hasLayout && _laidOutText == text && _laidOutBold == bold && _laidOutRich == richText &&
                      _laidOutColor == opaque && _laidOutHorizontal == horizontal && _laidOutVertical == vertical;
    if (same) return _layout;

    TextLayoutSettings settings;
    // Laid out at the size the glyphs were baked at; the renderer scales to world units.
    settings.fontSize = Font::BakeSize;
    settings.horizontal = horizontal;
    settings.vertical = vertical;
    settings.wrap = false;
    settings.richText = richText;
    settings.bold = bold;
    settings.color = opaque;
    _layout = TextLayout::Build(text, settings);

    // Each input compared above needs its copy saved here, or later calls would compare against
    // old values.
    _laidOutText = text;
    _laidOutBold = bold;
    _laidOutRich = richText;
    _laidOutColor = opaque;
    _laidOutHorizontal = horizontal;
    _laidOutVertical = vertical;
    _hasLayout = true;
    return _layout;
}

float WorldText::ScreenSizeScale(float screenSize) const {
    // The negated comparison also catches NaN, which fails every ordering test.
    if (!(screenSize > 0.0f) || !std::isfinite(screenSize)) return 1.0f;
    if (maxScreenSize > 0.0f && screenSize > maxScreenSize) return maxScreenSize / screenSize;
    if (minScreenSize > 0.0f && screenSize < minScreenSize) {
        // With a floor of 0.3 and a cap of 0.2, a size of 0.1 is raised to 0.2, a factor of 2.
        const float floor = maxScreenSize > 0.0f ? std::min(minScreenSize, maxScreenSize) : minScreenSize;
        return floor / screenSize;
    }
    return 1.0f;
}

void WorldText::OnEnable() { RenderRegistry::Of(scene()).Add(*this); }

void WorldText::OnDisable() { RenderRegistry::Of(scene()).Remove(*this); }

}  // namespace engine
