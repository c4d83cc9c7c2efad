#include "engine/render/WorldText.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

const TextLayoutResult& WorldText::Layout() {
    const bool same = _hasLayout && _laidOutText == text && _laidOutBold == bold && _laidOutRich == richText &&
                      _laidOutColor == color && _laidOutHorizontal == horizontal && _laidOutVertical == vertical;
    if (same) return _layout;

    TextLayoutSettings settings;
    // Laid out at the size the glyphs were baked at; the renderer scales to world units.
    settings.fontSize = Font::BakeSize;
    settings.horizontal = horizontal;
    settings.vertical = vertical;
    settings.wrap = false;
    settings.richText = richText;
    settings.bold = bold;
    settings.color = color;
    _layout = TextLayout::Build(text, settings);

    _laidOutText = text;
    _laidOutBold = bold;
    _laidOutRich = richText;
    _laidOutColor = color;
    _laidOutHorizontal = horizontal;
    _laidOutVertical = vertical;
    _hasLayout = true;
    return _layout;
}

void WorldText::OnEnable() { RenderRegistry::Of(scene()).Add(*this); }

void WorldText::OnDisable() { RenderRegistry::Of(scene()).Remove(*this); }

}  // namespace engine
